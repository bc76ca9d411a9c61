// What a tile shows and unlocks on the real first floor: requirements
// revealing tiles in order, the tutorial gating, the cutter letting people
// through once bought, the unlock step running once per tile, advertisement
// tiles, and the saved record across restarts, level changes and bad input.
#include <gtest/gtest.h>

#include <vector>

#include "characters/joystick_brain.h"
#include "core/level_manager.h"
#include "economy/unlock_manager.h"
#include "engine/log.h"
#include "engine/nav_system.h"
#include "engine/world.h"
#include "expansion_fixture.h"
#include "services/ad_manager.h"
#include "services/irewarded_ad_front.h"
#include "tutorial/tutorial_manager.h"

namespace tt::test {
namespace {

using TileStateTest = ExpansionTest;

// Reads only the locked part's own active flag. A tile without a locked part counts as not shown.
bool Shown(const Expendable* tile) {
    return tile->lockedPart && tile->lockedPart->activeSelf();
}

TEST_F(TileStateTest, RequirementsRevealTilesInOrder) {
    // No coins are needed for the first tile, whose price is 0. The third tile lists both others
    // as requirements, so buying the first one alone must leave it hidden.
    ASSERT_NE(BootWithCoins(0), nullptr);
    TileExpendable* first = MakeTile({.id = "first", .tileId = 61, .price = 0, .at = {-2.0f, 0.0f, 6.5f}});
    TileExpendable* second =
        MakeTile({.id = "second_tile", .tileId = 62, .price = 50, .at = {2.0f, 0.0f, 6.5f}});
    TileExpendable* third =
        MakeTile({.id = "third_tile", .tileId = 63, .price = 50, .at = {2.0f, 0.0f, 4.0f}});
    second->RequiredObjects = {Ref<Expendable>(first)};
    third->RequiredObjects = {Ref<Expendable>(first), Ref<Expendable>(second)};
    // The requirements were assigned only after MakeTile returned, so the state is set again here.
    // Without that, the checks below would read a state worked out before the requirements were
    // known.
    second->SetExpendState(-1);
    third->SetExpendState(-1);
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(second));
    EXPECT_FALSE(Shown(third));
    EXPECT_FALSE(second->LoadInteraction(FindObjectOfType<JoystickBrain>())) << "requirements not met";

    // No frame runs between a purchase and the checks after it, so the next tile has to appear
    // within the Buy call itself.
    first->Buy();
    EXPECT_TRUE(Shown(second)) << "shown as soon as its requirement's purchase is announced";
    EXPECT_FALSE(Shown(third));
    second->Buy();
    EXPECT_TRUE(Shown(third));
}

TEST_F(TileStateTest, DuringTheTutorialOnlyTheFirstTileIsOffered) {
    // Steps 0 to 3 are stored as done, which leaves the one completed at the end of the test. The
    // save has to be in place before Boot reads it.
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3]}})");
    player = Boot();
    ASSERT_NE(player, nullptr);
    TileExpendable* two = MakeTile({.id = "gate_two", .tileId = 2, .price = 10, .at = {-2.0f, 0.0f, 6.5f}});
    TileExpendable* five = MakeTile({.id = "gate_five", .tileId = 5, .price = 10, .at = {2.0f, 0.0f, 6.5f}});
    EXPECT_TRUE(Shown(two));
    EXPECT_FALSE(Shown(five));
    // With 100 coins against a price of 10, a refusal cannot be put down to an empty purse.
    ExchangeService::SetValue(CurrencyType::Coin, 100);
    EXPECT_FALSE(five->LoadInteraction(FindObjectOfType<JoystickBrain>())) << "a hidden sign cannot be paid";
    TutorialManager::Instance()->TutorialComplete(TutorialType::DropSourceTutorial, true);
    EXPECT_TRUE(Shown(five)) << "the rest appear once the last step is done";
}

TEST_F(TileStateTest, WithTheTutorialCheckOffEveryTileIsOffered) {
    player = Boot();
    // Set before the tile is made, since the tile is checked straight after MakeTile with no frame
    // in between. Tile id 5 is the one the tutorial hides in the test above.
    ConfigurationService::Mutable().CheckTutorial = false;
    TileExpendable* five = MakeTile({.id = "open_five", .tileId = 5, .price = 10});
    EXPECT_TRUE(Shown(five));
}

TEST_F(TileStateTest, ABoughtTilesCutterNoLongerBlocksThePath) {
    ASSERT_NE(BootWithCoins(0), nullptr);
    TileExpendable* tile = MakeTile({.id = "cut_tile", .tileId = 64, .price = 0, .withCutter = true});
    // A point two units along z from the tile, expected to lie within the area its cutter blocks.
    // The same point is tested before and after the purchase, so the purchase is what makes the
    // difference.
    const Vec3 inside = tile->transform()->Position() + Vec3(0.0f, 0.0f, 2.0f);
    Seconds(0.1f);
    NavSystem& nav = World::Current().Nav();
    EXPECT_FALSE(nav.IsWalkable(inside));
    tile->Buy();
    // The unlock step takes time after Buy returns, so the cutter is looked at only after two
    // seconds.
    Seconds(2.0f);
    EXPECT_FALSE(tile->OwnCutter()->enabled());
    EXPECT_TRUE(nav.IsWalkable(inside));
    std::vector<Vec3> path;
    EXPECT_NE(nav.FindPath(Vec3(0.0f, 0.0f, 4.0f), inside, path), NavPathStatus::Failed);
}

// An interactable under a tile that counts how often it is unlocked.
class CountingStation : public Interactable {
public:
    InteractableType interactableType() const override { return InteractableType::Stairs; }
    void OnExpend() override {
        // Counted before the base class runs. The base call has to stay, so that the station goes
        // through the ordinary unlock and can be checked for availability afterwards.
        ++expends;
        Interactable::OnExpend();
    }
    int expends = 0;
};

// A template so that floor tiles and desk spots go through the same check. With three stations
// below a tile, a step that ran once per station would leave each count at 3 instead of 1.
template <class T>
void ExpectOneUnlockPerStation(ExpansionTest& test, T* tile, std::vector<CountingStation*>& stations) {
    tile->Buy();
    test.RunSeconds(2.0f);
    EXPECT_TRUE(tile->UnlockStepDone());
    for (CountingStation* s : stations) {
        EXPECT_EQ(s->expends, 1) << "unlocked once, not once per station below the tile";
        EXPECT_TRUE(s->IsAvailable());
    }
}

TEST_F(TileStateTest, TheUnlockStepRunsOncePerTileWhateverItsStationCount) {
    ASSERT_NE(BootWithCoins(0), nullptr);
    auto addStations = [](Expendable* tile) {
        std::vector<CountingStation*> stations;
        for (int i = 0; i < 3; ++i) {
            // Being a child of the unlocked part is what ties a station to its tile.
            GameObject* go = GameObject::Create("Station", tile->unlockedPart->transform());
            stations.push_back(go->AddComponent<CountingStation>());
        }
        return stations;
    };
    // Stations are authored under the unlocked part before the spot initialises.
    auto* floorTile = MakeTile({.id = "many_tile", .tileId = 65, .price = 0, .at = {-2.0f, 0.0f, 6.5f}});
    std::vector<CountingStation*> onFloor = addStations(floorTile);
    ExpectOneUnlockPerStation(*this, floorTile, onFloor);

    GameObject* go = GameObject::Create("desk_spot");
    // Kept inactive while it is put together, so that the id, both parts, the data and the
    // stations are all in place when the spot initialises. If it were active from the start, it
    // could look for its stations before any exist.
    go->SetActive(false);
    go->transform()->SetPosition(Vec3(2.0f, 0.0f, 6.5f));
    auto* spot = go->AddComponent<InteractionExpendable>();
    spot->InteractionId = "desk_spot";
    spot->Id = 75;
    spot->lockedPart = GameObject::Create("Locked", go->transform());
    spot->unlockedPart = GameObject::Create("Unlocked", go->transform());
    spot->SetInteractionData(&data);
    std::vector<CountingStation*> desks = addStations(spot);
    // Activation lets the spot initialise, and the three stations must be collected by the time
    // this call returns, as no frame runs before the count is checked.
    go->SetActive(true);
    EXPECT_EQ(spot->interactionObjects.size(), 3u);
    ExpectOneUnlockPerStation(*this, spot, desks);
}

// An ad front that answers as told.
class ScriptedAds : public IRewardedAdFront {
public:
    enum class Answer { Watched, Skipped, Failed };
    Answer answer = Answer::Watched;
    int requests = 0;
    std::string lastSource;
    // Answers before returning, by running the callback that matches the chosen answer, or nothing
    // if that callback is empty. The request and its source are recorded first, so they are
    // already up to date when the callback runs.
    void ShowRewarded(std::string_view source, Action success, Action fail, Action error) override {
        ++requests;
        lastSource = source;
        if (answer == Answer::Watched && success) success();
        if (answer == Answer::Skipped && fail) fail();
        if (answer == Answer::Failed && error) error();
    }
};

class AdTileTest : public TileStateTest {
protected:
    // Installed in the constructor, so the scripted front is in place before the test body boots
    // the floor.
    AdTileTest() { AdManager::Install(&ads); }
    // The destructor body runs before members are destroyed, so the manager lets go of the front
    // while it still exists.
    ~AdTileTest() override { AdManager::Uninstall(&ads); }
    ScriptedAds ads;
};

TEST_F(AdTileTest, OnlyAWatchedAdvertisementBuysTheTile) {
    struct Case {
        ScriptedAds::Answer answer;
        bool bought;
    };
    // The purse is empty and each tile costs 0, so the advertisement is the only thing that
    // decides the purchase.
    ASSERT_NE(BootWithCoins(0), nullptr);
    int tileId = 70;
    for (Case c : {Case{ScriptedAds::Answer::Skipped, false}, Case{ScriptedAds::Answer::Failed, false},
                   Case{ScriptedAds::Answer::Watched, true}}) {
        ads.answer = c.answer;
        ads.requests = 0;
        // Each case gets a tile of its own, ids 70, 71 and 72, so nothing saved for one case can
        // carry over to the next.
        TileExpendable* tile = MakeTile(
            {.id = "ad_tile_" + std::to_string(tileId), .tileId = tileId, .price = 0, .withAd = true});
        ++tileId;
        StandAt(tile);
        Seconds(1.0f);
        WalkAway();
        // Runs on after the player has left, so that a purchase made on walking away would be
        // caught too.
        Seconds(1.0f);
        EXPECT_EQ(tile->isExpended, c.bought) << "walking off after a failed advertisement buys nothing";
        EXPECT_GE(ads.requests, 1);
        EXPECT_EQ(ads.lastSource, "Tile Ad Unlock");
        // The frame after Destroy lets the old tile go before the next case puts one at the same
        // default position.
        Object::Destroy(tile->gameObject());
        Frames(1);
    }
}

TEST_F(TileStateTest, AHalfPaidTileComesBackHalfPaidAfterARestart) {
    // The record is a JSON string inside the JSON save, hence the escaped quotes. It says that 60
    // of 100 is still owed.
    ASSERT_NE(BootWithCoins(0, 10, R"(,"Interactions":{"restart_tile":"{\"Cost\":60,\"BaseCost\":100}"})"),
              nullptr);
    TileExpendable* tile = MakeTile({.id = "restart_tile", .tileId = 67, .price = 100});
    EXPECT_EQ(tile->cost, 60);
    EXPECT_EQ(tile->baseCost, 100);
    // The bar shows the share already paid: (100 - 60) / 100 = 0.4.
    EXPECT_NEAR(tile->payFillBar->fillAmount(), 0.4f, 1e-4f);
    EXPECT_EQ(tile->costText->text(), "60 $");
}

// The saved price is not believed over the authored one: a record may only
// say how much of the tile's own price is left to pay.
TEST_F(TileStateTest, ASavedCostAboveTheAuthoredPriceIsClampedToItWithOneLine) {
    // The second record agrees with itself, 150 left of 200, but still exceeds the authored 100
    // and is cut down to it. The third stays below the price, so it is kept and logs nothing.
    struct Case {
        const char* record;
        int cost;
        bool logged;
    } cases[] = {
        {R"({\"Cost\":100000,\"BaseCost\":100000})", 100, true},
        {R"({\"Cost\":150,\"BaseCost\":200})", 100, true},
        {R"({\"Cost\":60,\"BaseCost\":100})", 60, false},
    };
    std::string records;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        records += fmt::format(R"({}"priced_tile_{}":"{}")", i ? "," : "", i, cases[i].record);
    ASSERT_NE(BootWithCoins(0, 10, (R"(,"Interactions":{)" + records + "}").c_str()), nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].record);
        const std::string id = "priced_tile_" + std::to_string(i);
        // Cleared before the tile is made, because the line about the saved cost is expected while
        // MakeTile runs.
        Log::Clear();
        TileExpendable* tile = MakeTile({.id = id, .tileId = 90 + static_cast<int>(i), .price = 100});
        EXPECT_EQ(tile->cost, cases[i].cost);
        EXPECT_EQ(tile->baseCost, 100) << "the authored price";
        EXPECT_EQ(Log::Contains(id + ": saved cost"), cases[i].logged);
        Object::Destroy(tile->gameObject());
        Frames(1);
    }
}

TEST_F(TileStateTest, ALevelChangeKeepsWhatWasPaidInTheAir) {
    ASSERT_NE(BootWithCoins(2000, 10), nullptr);
    TileExpendable* tile = MakeTile({.id = "stairs_tile", .tileId = 68, .price = 1000});
    const int before = Coins();
    StandAt(tile);
    // Waits, for at most 600 frames, until two bales are on their way, so the level changes while
    // paid coins have not landed yet.
    for (int i = 0; i < 600 && tile->BalesInFlight() < 2; ++i) Frames(1);
    ASSERT_GE(tile->BalesInFlight(), 2);
    // The tile is not touched after this call. The checks use the purse and the saved record,
    // which outlast the floor.
    LevelManager::Instance()->LoadLevel(2);
    Seconds(1.0f);
    const std::string* saved = DataService::GetData().Interactions->Find("stairs_tile");
    ASSERT_NE(saved, nullptr);
    // Counts every coin that left the purse, landed or still flying. If 30 were taken, the record
    // has to say 970; a higher figure would mean that coins in the air were lost.
    const int taken = before - Coins();
    EXPECT_GT(taken, 0);
    EXPECT_EQ(*saved, fmt::format(R"({{"Cost":{},"BaseCost":1000}})", 1000 - taken));
}

TEST_F(TileStateTest, AskingForATileIdTheLevelLacksIsLoggedOnce) {
    ASSERT_NE(BootWithCoins(0), nullptr);
    // Drops whatever booting logged, since the test counts all warnings and expects exactly one
    // for two identical requests.
    Log::Clear();
    EXPECT_EQ(ExpendManager::Instance()->GetCloseExpendableWithId(99), nullptr);
    EXPECT_EQ(ExpendManager::Instance()->GetCloseExpendableWithId(99), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains("id 99"));
}

TEST_F(TileStateTest, AnUnusableRecordIsLoggedWithTheIdAndTheAuthoredPriceIsUsed) {
    // In turn: no JSON at all, a negative cost, a cost above the record's own base cost, a missing
    // cost, and a repeated key.
    const std::vector<std::string> bad = {R"(not json)", R"({\"Cost\":-5,\"BaseCost\":100})",
                                          R"({\"Cost\":500,\"BaseCost\":100})", R"({\"BaseCost\":100})",
                                          // a lenient reader keeps the second price and opens the tile cheap
                                          R"({\"Cost\":50,\"Cost\":0,\"BaseCost\":100})"};
    std::string records;
    for (std::size_t i = 0; i < bad.size(); ++i)
        records += fmt::format(R"({}"bad_tile_{}":"{}")", i ? "," : "", i, bad[i]);
    ASSERT_NE(BootWithCoins(0, 10, (R"(,"Interactions":{)" + records + "}").c_str()), nullptr);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const std::string id = "bad_tile_" + std::to_string(i);
        // The authored price of 80 appears in none of the records, so finding it in both cost and
        // baseCost shows that nothing was taken from the record.
        TileExpendable* tile = MakeTile({.id = id, .tileId = 80 + static_cast<int>(i), .price = 80});
        EXPECT_EQ(tile->cost, 80) << bad[i];
        EXPECT_EQ(tile->baseCost, 80) << bad[i];
        // The log is not cleared between cases. The id in the text is what ties a line to its
        // tile.
        EXPECT_TRUE(Log::Contains(id + ": saved record is unusable")) << bad[i];
        EXPECT_TRUE(Log::Contains("authored price 80")) << bad[i];
        Object::Destroy(tile->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace tt::test
