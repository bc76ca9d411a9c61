// FrenzyManager on shelves built in code: when each kind is offered (the
// thresholds, the period and the check period, the floor, the frame a tailor
// offer takes), what applying grants (timed upgrades, the customer multiplier
// and its one reset), the ad's answer counting once, and a collection that
// lacks or repeats a kind.
#include "frenzy/frenzy_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/customer_spawn_point.h"
#include "ai/spawn_manager.h"
#include "characters/fake_character.h"
#include "core/core_fixture.h"
#include "core/level_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/log.h"
#include "expansion/staff_service.h"
#include "interactables/interaction_doubles.h"
#include "services/ad_manager.h"
#include "services/irewarded_ad_front.h"

namespace tt::test {
namespace {

// Steps a FrenzyManager through simulated time and checks what it offers and grants, using
// elements built in code that share one timing: period 120 s, check period 10 s, duration 30 s,
// down time 200 s. The fixture holds the element collection, the shelves and the current manager.
// A test edits the collection first, calls MakeManager so that a fresh manager takes it, sets the
// shelves and then lets seconds pass. Grants are tested by calling ApplyFrenzy directly, or
// through an ad front that keeps its answer until the test gives it.
FrenzyElement Element(FrenzyType type, float trigger) {
    FrenzyElement e;
    e.Name = type == FrenzyType::Tailor ? "STAFF RUSH" : "CUSTOMER RUSH";
    e.Type = type;
    e.CharacterType = type == FrenzyType::Tailor ? CharacterType::ShoppingStaff : CharacterType::Customer;
    e.TriggerPercantage = trigger;
    e.Period = 120.0f;
    e.CheckPeriod = 10.0f;
    e.ShowTime = 10.0f;
    e.Duration = 30.0f;
    e.DownTime = 200.0f;
    return e;
}

// Answers only when told to, like a network that is slow to fill.
class HeldAdFront : public IRewardedAdFront {
public:
    // Only the success callback is kept, and each new ask overwrites it, so a test copies pending
    // before asking again.
    void ShowRewarded(std::string_view source, Action success, Action, Action) override {
        placements.emplace_back(source);
        pending = std::move(success);
    }
    std::vector<std::string> placements;
    Action pending;
};

class FrenzyManagerTest : public CoreTest {
protected:
    FrenzyManagerTest() {
        // The order matters: Of() finds the tailor element at index 0 and the customer element at
        // index 1.
        collection.FrenzyElements = {Element(FrenzyType::Tailor, 30.0f),
                                     Element(FrenzyType::Customer, 80.0f)};
        LevelManager::Instance()->ActiveLevelId = 1;
        // A stocker and a tailor at work: a staff rush has someone to boost.
        for (const auto& [id, type] :
             {std::pair{990, CharacterType::ShoppingStaff}, {991, CharacterType::TailorStaff}}) {
            auto* worker = GameObject::Create("Worker")->AddComponent<FakeCharacter>();
            worker->Type = type;
            StaffService::Instance()->AddOwnedStaff(id, worker);
            workers.push_back(worker);
        }
        MakeManager();
    }
    // A test installs a front that lives in its own body, so the pointer is cleared here before
    // the next test starts.
    ~FrenzyManagerTest() override { AdManager::Install(nullptr); }

    // Replaces the manager with one that has fresh times and counts. Tests call it after editing
    // the collection. The old manager is switched off before it is destroyed, so only the new one
    // is left at work.
    void MakeManager() {
        if (manager) {
            manager->gameObject()->SetActive(false);
            Object::Destroy(manager->gameObject());
        }
        GameObject* go = GameObject::Create("FrenzyManager");
        manager = go->AddComponent<FrenzyManager>();
        manager->UseCollection(collection);
    }
    // Holds only while the collection keeps the constructor's order; tests that build a different
    // list address their elements directly.
    FrenzyElement& Of(FrenzyType type) {
        return collection.FrenzyElements[type == FrenzyType::Tailor ? 0 : 1];
    }

    // total customer shelves of capacity 4: the first `stocked` hold an item, the first `full` are full.
    void Shelves(int total, int stocked, int full) {
        for (TestContainer* s : shelves) Object::Destroy(s->gameObject());
        shelves.clear();
        for (int i = 0; i < total; ++i) {
            TestContainer* s = MakeStation<TestContainer>("Shelf" + std::to_string(i), nullptr);
            // Full wins over stocked. Shelves(10, 10, 8) gives eight shelves with 4 items and two
            // with 1: all ten are stocked, eight are full.
            s->owned = i < full ? 4 : i < stocked ? 1 : 0;
            shelves.push_back(s);
        }
        // One frame passes so that the old shelves go and the new ones are in place before the
        // test continues.
        Frames(1);
    }
    int Offers(FrenzyType type) const { return manager->OfferCount(type); }

    FrenzyCollection collection;
    FrenzyManager* manager = nullptr;
    std::vector<FakeCharacter*> workers;
    std::vector<TestContainer*> shelves;
};

// One row of the threshold table: stocked and full are counts out of ten shelves, and trigger is a
// percentage.
struct ThresholdCase {
    FrenzyType type;
    float trigger;
    int stocked;
    int full;
    bool offered;
};

// The two kinds compare in opposite directions. A tailor offer needs the stocked share to be at or
// below its trigger, so 3 of 10 passes at 30 and 4 of 10 does not. A customer offer needs the full
// share to be at or above its trigger, so 8 of 10 passes at 80 and 7 does not. Each row sits on
// the boundary or one shelf beyond it.
TEST_F(FrenzyManagerTest, EachKindIsOfferedAtItsThresholdOfTenShelves) {
    const ThresholdCase cases[] = {
        {FrenzyType::Tailor, 30.0f, 3, 0, true},  // 0.3 is not above 0.3
        {FrenzyType::Tailor, 30.0f, 4, 0, false},
        {FrenzyType::Customer, 80.0f, 10, 8, true},  // 0.8 reaches 0.8
        {FrenzyType::Customer, 80.0f, 10, 7, false},
    };
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << EnumName(c.type) << " stocked " << c.stocked << " full " << c.full);
        // The other kind is switched off by an out-of-reach floor or threshold.
        collection.FrenzyElements = {
            Element(FrenzyType::Tailor, c.type == FrenzyType::Tailor ? c.trigger : -1.0f),
            Element(FrenzyType::Customer, c.type == FrenzyType::Customer ? c.trigger : 101.0f)};
        MakeManager();
        Shelves(10, c.stocked, c.full);
        // Just past the first period at 120 s and well short of a second one, so an offered kind
        // counts exactly 1.
        Seconds(121.0f, 0.1f);
        EXPECT_EQ(Offers(c.type), c.offered ? 1 : 0);
        EXPECT_EQ(Offers(c.type == FrenzyType::Tailor ? FrenzyType::Customer : FrenzyType::Tailor), 0);
    }
}

// The timeline in seconds: looked at about 120 and refused, shelves emptied at 121, looked at
// again and offered about 130, offered once more about 250. The customer kind is put out of reach
// so that it cannot interfere.
TEST_F(FrenzyManagerTest, OffersComeAtMostEveryPeriodAndTheConditionIsLookedAtEveryCheckPeriod) {
    Of(FrenzyType::Customer).TriggerPercantage = 101.0f;
    MakeManager();
    Shelves(10, 10, 0);  // all stocked: no tailor offer yet
    Seconds(119.0f, 0.1f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 0) << "before the first period";
    Seconds(2.0f, 0.1f);  // looked at once at 120 s: stocked, nothing
    EXPECT_EQ(Offers(FrenzyType::Tailor), 0);
    const float lookedAt = manager->TimesOf(FrenzyType::Tailor).LastCheckTime;
    // The tolerance of 0.2 s is two steps of the 0.1 s frame used here.
    EXPECT_NEAR(lookedAt, 120.0f, 0.2f);
    Shelves(10, 0, 0);  // emptied at 121 s: the next look is 10 s after the last
    // Reaches about 129 s, one second before the next look is due.
    Seconds(8.0f, 0.1f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 0) << "within the check period";
    Seconds(2.0f, 0.1f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 1);
    const float shownAt = manager->TimesOf(FrenzyType::Tailor).LastShowTime;
    EXPECT_NEAR(shownAt, lookedAt + 10.0f, 0.2f);
    // Reaches about 249 s, while the last offer's period runs until 250 s. The offer was never
    // applied, so the down time plays no part.
    Seconds(118.0f, 0.1f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 1) << "within the period of the last offer";
    Seconds(3.0f, 0.1f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 2);
}

// Both elements name floor 2 while floor 1 is active. Their thresholds are met by any shelves: no
// stocked share exceeds 100%, and an empty shelf set already reaches 0%. Only the floor can
// therefore hold an offer back, and it does so for the tailor kind alone.
TEST_F(FrenzyManagerTest, ATailorFrenzyKeepsToItsFloorACustomerFrenzyComesOnAnyFloor) {
    Of(FrenzyType::Tailor).ActiveLevel = 2;
    Of(FrenzyType::Tailor).TriggerPercantage = 100.0f;
    Of(FrenzyType::Customer).TriggerPercantage = 0.0f;
    Of(FrenzyType::Customer).ActiveLevel = 2;
    MakeManager();
    Shelves(4, 0, 0);
    Seconds(130.0f, 0.1f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 0);
    EXPECT_EQ(Offers(FrenzyType::Customer), 1);
    LevelManager::Instance()->ActiveLevelId = 2;
    // Longer than one check period, so a look is sure to fall on floor 2. The tailor period has
    // already run out, since nothing was offered on floor 1.
    Seconds(11.0f, 0.1f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 1);
}

TEST_F(FrenzyManagerTest, ATailorOfferSuppressesTheCustomerCheckForThatFrameOnly) {
    // Both conditions hold at once.
    Of(FrenzyType::Tailor).TriggerPercantage = 100.0f;
    Of(FrenzyType::Customer).TriggerPercantage = 0.0f;
    MakeManager();
    // Time still advances while the manager is disabled, so both periods run out without a check
    // being made.
    manager->SetEnabled(false);  // frames are driven by hand below
    Shelves(4, 4, 4);
    Seconds(121.0f, 0.1f);
    // The result tells whether a tailor offer was made: true here, and false on the next call
    // although that one makes a customer offer.
    EXPECT_TRUE(manager->CheckFrenzyState());
    EXPECT_EQ(Offers(FrenzyType::Tailor), 1);
    EXPECT_EQ(Offers(FrenzyType::Customer), 0);
    // The time still has its starting value, which shows that the customer check was skipped and
    // not merely refused.
    EXPECT_EQ(manager->TimesOf(FrenzyType::Customer).LastCheckTime, 0.0f) << "not even looked at";
    EXPECT_TRUE(Log::Contains("CheckTailorFrenzy"));
    // The tailor kind is now within its period, so this call goes on to the customer check.
    EXPECT_FALSE(manager->CheckFrenzyState());
    EXPECT_EQ(Offers(FrenzyType::Customer), 1);
}

// Both thresholds would pass for any share, and 400 s covers three periods, so the lack of
// customer shelves is the only thing that prevents an offer.
TEST_F(FrenzyManagerTest, AFloorWithoutCustomerShelvesGetsNoOffer) {
    Of(FrenzyType::Tailor).TriggerPercantage = 100.0f;
    Of(FrenzyType::Customer).TriggerPercantage = 0.0f;
    MakeManager();
    TestContainer* staffOnly = MakeStation<TestContainer>("Tray", nullptr);
    // Only staff may take from this container, so it does not count as a customer shelf.
    staffOnly->getters = {CharacterType::ShoppingStaff};
    Seconds(400.0f, 0.2f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 0);
    EXPECT_EQ(Offers(FrenzyType::Customer), 0);
}

TEST_F(FrenzyManagerTest, ATailorFrenzyGrantsItsBuffsForItsDurationAndKeepsTheKindDownAfterwards) {
    // Each buff is an upgrade id followed by the level it grants; the timed upgrades are expected
    // in the same order.
    Of(FrenzyType::Tailor).Buffs = {{1, 5}, {3, 2}};
    Of(FrenzyType::Customer).TriggerPercantage = 101.0f;
    MakeManager();
    Shelves(10, 0, 0);
    Seconds(121.0f, 0.1f);
    ASSERT_EQ(Offers(FrenzyType::Tailor), 1);
    const float appliedAt = Time::TimeSinceStart();
    // Applied at about 121 s, so the buffs end near 151 s and the kind stays down until about 321
    // s.
    manager->ApplyFrenzy(*manager->ElementOf(FrenzyType::Tailor));
    const auto& timed = UpgradeManager::Instance()->TimedUpgrades();
    ASSERT_EQ(timed.size(), 2u);
    EXPECT_EQ(timed[0].UpgradeId, 1);
    EXPECT_EQ(timed[0].UpgradeLevel, 5);
    EXPECT_EQ(timed[1].UpgradeId, 3);
    EXPECT_EQ(timed[1].UpgradeLevel, 2);
    EXPECT_NEAR(timed[0].EndTime, appliedAt + 30.0f, 0.01f);
    EXPECT_NEAR(manager->TimesOf(FrenzyType::Tailor).LastUseTime, appliedAt, 0.01f);
    EXPECT_EQ(manager->AppliedCount(FrenzyType::Tailor), 1);
    // The period passes long before the down time does.
    Seconds(199.0f, 0.2f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 1);
    // Twelve seconds cover the end of the down time plus a whole check period, so a look must
    // follow it.
    Seconds(12.0f, 0.2f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 2);
}

// With the first boost at 0 s and the second at 20 s, the reset moves from 30 s to 50 s: the
// multiplier is still 1.5 at 35 s and back to 1.0 at 51 s. It also stays 1.5 after the second
// boost, so boosts do not multiply each other.
TEST_F(FrenzyManagerTest, SeveralCustomerBoostsShareOneResetThatEachRestarts) {
    Of(FrenzyType::Customer).ExtraParameters = {{ExtraBUffType::MaxCustomerMultiplierBuff, 1.5f}};
    MakeManager();
    GameObject* pointGo = GameObject::Create("CustomerSpawn");
    auto* point = pointGo->AddComponent<CustomerSpawnPoint>();
    point->SetEnabled(false);  // it only keeps the multiplier here
    // The manager's multiplier reaches the point through this registration under the customer
    // spawn type.
    SpawnManager::Instance()->AddSpawnPoint(SpawnPointType::CustomerSpawnPoint, point);
    const FrenzyElement& customer = *manager->ElementOf(FrenzyType::Customer);

    manager->ApplyFrenzy(customer);
    EXPECT_EQ(point->FrenzyMultiplier(), 1.5f);
    EXPECT_TRUE(Log::Contains("Multiplied max customer count with 1.5"));
    Seconds(20.0f, 0.1f);
    manager->ApplyFrenzy(customer);  // 30 s from now
    Seconds(15.0f, 0.1f);            // past the first boost's end
    EXPECT_EQ(point->FrenzyMultiplier(), 1.5f) << "the earlier boost cut the later one short";
    Seconds(16.0f, 0.1f);
    EXPECT_EQ(point->FrenzyMultiplier(), 1.0f);

    // Switched off with a reset pending: back to normal at once, and no late reset.
    manager->ApplyFrenzy(customer);
    manager->gameObject()->SetActive(false);
    EXPECT_EQ(point->FrenzyMultiplier(), 1.0f);
    // A value set by hand acts as a marker: a reset still pending would turn it back to 1.0 within
    // the 40 s, which outlast the 30 s duration.
    point->SetFrenzyMultiplier(2.0f);
    Seconds(40.0f, 0.1f);
    EXPECT_EQ(point->FrenzyMultiplier(), 2.0f);
}

TEST_F(FrenzyManagerTest, TheAdsAnswerAppliesOnceForItsOwnAskOnALiveManager) {
    HeldAdFront front;
    AdManager::Install(&front);
    manager->WatchAdForFrenzy(FrenzyType::Customer);
    ASSERT_EQ(front.placements, std::vector<std::string>{"Customer_Frenzy_Rewarded"});
    // Copied because the tailor ask below replaces pending, and the copy can be called twice.
    Action answer = front.pending;
    answer();
    answer();  // a front that answers twice
    EXPECT_EQ(manager->AppliedCount(FrenzyType::Customer), 1);

    manager->WatchAdForFrenzy(FrenzyType::Tailor);
    EXPECT_EQ(front.placements.back(), "Tailor_Frenzy_Rewarded");
    Action late = front.pending;
    // The fixture's pointer is not used after this; the frame that follows lets the destruction
    // complete before the answer arrives.
    Object::Destroy(manager->gameObject());
    Frames(1);
    late();  // the manager is gone: nothing happens
    EXPECT_EQ(UpgradeManager::Instance()->TimedUpgrades().size(), 0u);
}

// A floor with a staff rush of its own rushes its workers; the others play the
// one for every floor. A second element for the same floor is a repeat.
TEST_F(FrenzyManagerTest, AFloorsOwnStaffRushReplacesTheOneForEveryFloorThere) {
    FrenzyElement atelier = Element(FrenzyType::Tailor, 30.0f);
    atelier.Name = "TAILOR RUSH";
    atelier.ActiveLevel = 2;
    atelier.CharacterType = CharacterType::TailorStaff;
    FrenzyElement again = atelier;
    again.Name = "AGAIN";
    // Elements 1 and 2 share both kind and floor, so only element 2 is a repeat. Element 0 has the
    // same kind but applies to every floor, and is no conflict. Positions in the messages count
    // from zero.
    collection.FrenzyElements = {Element(FrenzyType::Tailor, 30.0f), atelier, again,
                                 Element(FrenzyType::Customer, 80.0f)};
    std::vector<std::string> problems;
    const auto index = collection.Index(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("element 2 repeats kind Tailor"), std::string::npos) << problems[0];
    // The index by kind holds the element for every floor; the floor's own rush is found through
    // ElementOf.
    EXPECT_EQ(index.at(FrenzyType::Tailor)->ActiveLevel, FrenzyElement::ANY_LEVEL);
    MakeManager();
    const struct {
        int level;
        const char* name;
        CharacterType rushed;
    } cases[] = {{1, "STAFF RUSH", CharacterType::ShoppingStaff},
                 {2, "TAILOR RUSH", CharacterType::TailorStaff},
                 {3, "STAFF RUSH", CharacterType::ShoppingStaff}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // ElementOf answers for the floor active at the time of the call, so one manager gives
        // different elements as the level changes.
        LevelManager::Instance()->ActiveLevelId = c.level;
        const FrenzyElement* rush = manager->ElementOf(FrenzyType::Tailor);
        ASSERT_NE(rush, nullptr);
        EXPECT_EQ(rush->Name, c.name);
        EXPECT_EQ(rush->CharacterType, c.rushed);
        EXPECT_EQ(manager->ElementOf(FrenzyType::Customer)->Name, "CUSTOMER RUSH");
    }
    LevelManager::Instance()->ActiveLevelId = 2;
    Shelves(10, 3, 0);
    Seconds(130.0f, 0.2f);
    EXPECT_GE(Offers(FrenzyType::Tailor), 1) << "the floor's own rush is offered on its floor";
}

// Three stocked shelves of ten meet the threshold throughout. The tailor with id 991 is still at
// work, but the rush is for ShoppingStaff, so he does not count.
TEST_F(FrenzyManagerTest, AStaffRushWaitsForSomeoneOfItsKindAtWork) {
    StaffService::Instance()->RemoveOwnedStaff(990);  // no stocker: the shop's rush has nobody to boost
    Shelves(10, 3, 0);
    Seconds(130.0f, 0.2f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 0);
    // The first worker the fixture made is the stocker that was registered under 990.
    StaffService::Instance()->AddOwnedStaff(990, workers[0]);
    Seconds(20.0f, 0.2f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 1) << "offered once a stocker works here";
}

TEST_F(FrenzyManagerTest, AMissingKindIsNeverOfferedAndARepeatedKindKeepsItsFirst) {
    FrenzyElement first = Element(FrenzyType::Tailor, 100.0f);
    // A threshold of 0 refuses an offer as soon as one shelf is stocked, while the first element's
    // 100 accepts any share. With every shelf stocked, an offer proves that the first element is
    // in use.
    FrenzyElement second = Element(FrenzyType::Tailor, 0.0f);
    second.Name = "SECOND";
    collection.FrenzyElements = {first, second};
    std::vector<std::string> problems;
    const auto index = collection.Index(problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("element 1 repeats kind Tailor"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("no element of kind Customer"), std::string::npos) << problems[1];
    EXPECT_EQ(index.at(FrenzyType::Tailor)->Name, "STAFF RUSH");

    // Counts the log lines that name the collection's path, so that repeated complaints show up.
    auto collectionLines = [] {
        int n = 0;
        for (const LogLine& line : Log::Lines())
            n += line.text.find(FrenzyCollection::PATH) != std::string_view::npos;
        return n;
    };
    // Drops earlier lines so that the count covers only the load that follows.
    Log::Clear();
    MakeManager();
    EXPECT_EQ(collectionLines(), 2) << "one line for each fault, at load";
    EXPECT_EQ(manager->ElementOf(FrenzyType::Customer), nullptr);
    Shelves(4, 4, 4);  // all stocked: only the first element's 100% lets the offer through
    // Contains one period but not two, so exactly one offer is due, and many checks pass in which
    // the missing kind could have been logged again.
    Seconds(200.0f, 0.2f);
    EXPECT_EQ(Offers(FrenzyType::Tailor), 1) << "the first element's threshold rules";
    EXPECT_EQ(Offers(FrenzyType::Customer), 0);
    EXPECT_EQ(collectionLines(), 2) << "the missing kind is not looked up again";
}

}  // namespace
}  // namespace tt::test
