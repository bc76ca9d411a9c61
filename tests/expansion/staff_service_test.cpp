// The staff roster on the real first floor with the real staff collection and
// character data: hiring through the money path, hires that survive a
// restart and work only on their own floor, hired ids the content lost, the
// remote re-pricing and the roster queries the hire station and panels ask.
#include "expansion/staff_service.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ai/cashier_brain_controller.h"
#include "ai/shopping_staff_brain_controller.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/floor_fixture.h"
#include "core/level_manager.h"
#include "core/remote_config_manager.h"
#include "economy/exchange_service.h"
#include "economy/unlock_manager.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/scene_manager.h"
#include "interactables/collect_money_interactable.h"
#include "support/shipped_prices.h"

namespace tt::test {
namespace {

constexpr int STOCKER = 101;
constexpr int CASHIER = 102;
constexpr int SECOND_STOCKER = 103;
constexpr int TAILOR = 104;

class StaffServiceTest : public FloorTest {
protected:
    // Puts customers a million seconds apart, so no sale changes the coin totals during a test.
    StaffServiceTest() { ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f; }

    // A save past the tutorial with coins and these staff ids hired.
    static std::string Save(int coins, const std::vector<int>& staff, int activeLevel = 0) {
        // Joins the ids with commas and puts none before the first: {101, 102} becomes 101,102,
        // and an empty list stays empty, which still gives a valid JSON array.
        std::string ids;
        for (int id : staff) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        // Level 0 leaves the State key out. Level 2 adds State with ActiveLevel 2 and Level 2; the
        // leading comma belongs to this piece, so the JSON is valid either way.
        const std::string state =
            activeLevel ? fmt::format(R"(,"State":{{"ActiveLevel":{0},"Level":{0}}})", activeLevel) : "";
        return fmt::format(
            R"({{"Currency":{{"Coin":{}}},"Unlock":{{"TutorialStep":[0,1,2,3,4],"Staff":[{}]}}{}}})", coins,
            ids, state);
    }
    // Fetched on every call and not stored, because several tests start the game more than once
    // and the instance may change.
    StaffService* Staff() { return StaffService::Instance(); }
    int Coins() { return ExchangeService::GetValue(CurrencyType::Coin, 0); }
    // Live staff characters of the floor (any brain), counted in the scene itself.
    int LiveWorkers() {
        // Walks the fixture's own world, so it does not count workers in a World that a test
        // creates locally. Null entries and inactive objects are skipped.
        int n = 0;
        for (GameObject* go : world.AllObjects())
            if (go && go->activeInHierarchy() && go->CompareTag("Staff")) ++n;
        return n;
    }
    void LoadLevel(int levelId) {
        LevelManager::Instance()->LoadLevel(levelId);
        Seconds(0.5f);
    }
    static int CountLines(const std::string& text) {
        return static_cast<int>(
            std::count_if(Log::Lines().begin(), Log::Lines().end(),
                          [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
    }
};

TEST_F(StaffServiceTest, GameStarterEnablesTheRosterWhichSpawnsTheHiredStaffOfTheFloor) {
    StoreSave(Save(0, {STOCKER, CASHIER}).c_str());
    ASSERT_NE(Boot(), nullptr);
    ASSERT_TRUE(StaffService::IsAvailable());
    EXPECT_TRUE(Staff()->isActiveAndEnabled());
    ASSERT_NE(Staff()->GetOwnedStaff(STOCKER), nullptr);
    ASSERT_NE(Staff()->GetOwnedStaff(CASHIER), nullptr);
    EXPECT_EQ(LiveWorkers(), 2);
    EXPECT_EQ(Staff()->GetStaffData(Staff()->GetOwnedStaff(CASHIER))->InteractableObjectId,
              "shop_registerdesk");
    // GetOwnedStaff returns a character interface, so the cast is needed to reach GetComponent.
    // The null checks above have already stopped the test if either worker is missing.
    EXPECT_NE(dynamic_cast<Component*>(Staff()->GetOwnedStaff(STOCKER))
                  ->GetComponent<ShoppingStaffBrainController>(),
              nullptr);
    EXPECT_NE(
        dynamic_cast<Component*>(Staff()->GetOwnedStaff(CASHIER))->GetComponent<CashierBrainController>(),
        nullptr);
    EXPECT_EQ(Staff()->GetOwnedStaffCountByCharacterType(CharacterType::ShoppingStaff, false), 1);
    EXPECT_TRUE(CollectMoneyInteractable::IsAnyCashierHired());
}

// Each hire either takes the whole price and records the worker, or takes
// nothing and records nothing.
TEST_F(StaffServiceTest, AHireIsPaidInFullOrRefusedWithoutCharge) {
    // The hired field is the save's staff before the attempt. A price of 0 selects the HireStaff
    // call without a price, and hires is the expected result.
    struct Case {
        const char* name;
        std::vector<int> hired;
        int coins;
        int staffId;
        int price;
        bool hires;
    };
    const Case cases[] = {
        {"a new worker she can pay", {}, 1000, STOCKER, 300, true},
        {"a free hire from the hire station", {}, 0, SECOND_STOCKER, 0, true},
        {"a worker already hired", {STOCKER}, 1000, STOCKER, 300, false},
        {"more than she has", {}, 250, STOCKER, 300, false},
        {"an id the roster does not hold", {}, 1000, 999, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own World and save, so coins and hires from one case do not reach the
        // next. The loop therefore runs on round, not on the fixture's world.
        World round;
        DataService::ResetForTests();
        StoreSave(Save(c.coins, c.hired).c_str());
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(round, 0.5f, 1.0f / 60.0f);
        // Worker count, record and coins are taken before the hire so the checks can compare. With
        // 1000 coins and a price of 300, coins drop to 700 and the record grows by one; with 250
        // coins, the three must stay as they were.
        const int workersBefore = static_cast<int>(Staff()->OwnedStaffs.Count());
        const std::vector<int> recordBefore = UnlockManager::Instance()->GetUnlocks(InventoryType::Staff);
        const int coinsBefore = Coins();
        ASSERT_EQ(coinsBefore, c.coins);
        const bool hired = c.price ? Staff()->HireStaff(c.staffId, c.price) : Staff()->HireStaff(c.staffId);
        Loop::RunSeconds(round, 0.2f, 1.0f / 60.0f);
        EXPECT_EQ(hired, c.hires);
        const std::vector<int> record = UnlockManager::Instance()->GetUnlocks(InventoryType::Staff);
        if (c.hires) {
            EXPECT_EQ(Coins(), coinsBefore - c.price);
            EXPECT_TRUE(Staff()->IsHired(c.staffId));
            EXPECT_EQ(static_cast<int>(record.size()), static_cast<int>(recordBefore.size()) + 1);
            EXPECT_NE(Staff()->GetOwnedStaff(c.staffId), nullptr);
        } else {
            EXPECT_EQ(Coins(), coinsBefore);
            EXPECT_EQ(record, recordBefore);
            EXPECT_EQ(static_cast<int>(Staff()->OwnedStaffs.Count()), workersBefore);
        }
    }
}

// A hire is in the saved game after the app loses focus; the next start
// spawns the worker on its floor and nowhere else.
TEST_F(StaffServiceTest, AHireSurvivesARestartAndWorksOnItsOwnFloorOnly) {
    StoreSave(Save(1000, {}).c_str());
    {
        // The first run lives in an inner block, so its World is destroyed before the restart
        // below.
        World first;
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(first, 0.5f, 1.0f / 60.0f);
        ASSERT_TRUE(Staff()->HireStaff(STOCKER, 300));
        // The hire has to be in the saved game after this event; the one frame that follows gives
        // the loop a chance to handle it.
        first.App().Raise(AppEventKind::FocusLost);
        Loop::RunFrames(first, 1, 1.0f / 60.0f);
    }
    // Drops the data held in memory, so the next boot has to read the hire back from the saved
    // game.
    DataService::ResetForTests();
    ASSERT_NE(Boot(), nullptr);
    EXPECT_TRUE(Staff()->IsHired(STOCKER));
    EXPECT_EQ(Coins(), 700);
    EXPECT_NE(Staff()->GetOwnedStaff(STOCKER), nullptr);
    EXPECT_EQ(LiveWorkers(), 1);

    // A visit to the second floor must not lose the hire: the worker is absent there and present
    // again once level 1 loads.
    LoadLevel(2);
    EXPECT_EQ(Staff()->GetOwnedStaff(STOCKER), nullptr) << "the stocker works on the first floor";
    EXPECT_EQ(LiveWorkers(), 0);
    const std::vector<int> atelier = Staff()->GetAllStaffIds();
    EXPECT_FALSE(atelier.empty()) << "the second floor has a roster of its own";
    EXPECT_EQ(std::count(atelier.begin(), atelier.end(), STOCKER), 0);

    LoadLevel(1);
    EXPECT_NE(Staff()->GetOwnedStaff(STOCKER), nullptr);
    EXPECT_EQ(LiveWorkers(), 1);
}

// Hired ids the collection no longer holds are skipped with one line for the
// list, however often the floor loads; a repeated id hires nobody twice; the
// other hires still come to work.
TEST_F(StaffServiceTest, AHiredIdTheCollectionLostIsSkippedWithOneLine) {
    // 101 appears three times and must give one worker, while 999, 998 and 997 are unknown. With
    // 102 that makes two live workers from seven entries.
    StoreSave(Save(0, {STOCKER, 999, STOCKER, 998, CASHIER, STOCKER, 997}).c_str());
    ASSERT_NE(Boot(), nullptr);
    EXPECT_NE(Staff()->GetOwnedStaff(STOCKER), nullptr);
    EXPECT_NE(Staff()->GetOwnedStaff(CASHIER), nullptr);
    EXPECT_EQ(LiveWorkers(), 2);
    // Loads the same floor again: the worker count stays at 2 and the line counts below stay at 1,
    // so the warnings may not repeat with the load.
    LoadLevel(1);
    EXPECT_EQ(LiveWorkers(), 2);
    EXPECT_EQ(CountLines("hired staff 999, 998, 997"), 1);
    EXPECT_EQ(CountLines("not in"), 1) << "one line for the list, not one per id";
    EXPECT_EQ(CountLines("repeated id"), 1);
}

TEST_F(StaffServiceTest, RemotePricesReplaceTheAuthoredOnesOnlyWhereUsable) {
    // Four entries, four outcomes: 101 gets both new prices; 102 keeps both authored ones, since
    // the -1 rejects the pair and not just its half; 103 has no price to apply; 555 matches nobody
    // in the roster. The store is filled before the boot so the prices are there when the roster
    // starts.
    RemoteConfigStore::Set(StaffService::REMOTE_KEY, R"({"List":[
        {"Id":101,"UnlockCost":{"UnlockWithAd":5,"UnlockWithoutAd":7}},
        {"Id":102,"UnlockCost":{"UnlockWithAd":-1,"UnlockWithoutAd":9}},
        {"Id":103,"Name":"no price given"},
        {"Id":555,"UnlockCost":{"UnlockWithAd":1,"UnlockWithoutAd":1}}]})");
    StoreSave(Save(0, {}).c_str());
    ASSERT_NE(Boot(), nullptr);
    struct Case {
        int id;
        UnlockCost cost;
    };
    // The authored prices stay where the remote one is unusable or missing.
    const auto shipped = [](int id) { return UnlockCost{HirePrice(id, true), HirePrice(id)}; };
    for (const Case c : {Case{STOCKER, {5, 7}}, Case{CASHIER, shipped(CASHIER)},
                         Case{SECOND_STOCKER, shipped(SECOND_STOCKER)}, Case{TAILOR, shipped(TAILOR)}}) {
        const StaffData* data = Staff()->GetStaffData(c.id);
        ASSERT_NE(data, nullptr) << c.id;
        EXPECT_EQ(data->Cost, c.cost) << c.id;
    }
    EXPECT_EQ(Staff()->GetAllStaffIds().size(), 4u) << "an unknown remote id adds nobody";
}

TEST_F(StaffServiceTest, TheHireStationIsOfferedTheFirstShopWorkerNotHired) {
    struct Case {
        std::vector<int> hired;
        int next;  // 0: nobody left
    };
    // In the fourth case 104 is still locked yet not offered, so the next worker is null although
    // one id remains in the locked list.
    for (const Case& c :
         {Case{{}, STOCKER}, Case{{STOCKER}, CASHIER}, Case{{STOCKER, CASHIER}, SECOND_STOCKER},
          Case{{STOCKER, CASHIER, SECOND_STOCKER}, 0},  // the tailor waits for her sewing machine
          Case{{STOCKER, CASHIER, SECOND_STOCKER, TAILOR}, 0}}) {
        World round;
        DataService::ResetForTests();
        StoreSave(Save(0, c.hired).c_str());
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(round, 0.5f, 1.0f / 60.0f);
        const StaffData* next = Staff()->GetNextStaffData();
        EXPECT_EQ(next ? next->Id : 0, c.next) << "the tailor is listed last, at the shop's desk";
        const std::vector<int> locked = Staff()->GetAllLockedStaffIds();
        // The roster holds four ids and a case hires at most four, so the result runs from 4 down
        // to 0 and the unsigned subtraction cannot wrap.
        EXPECT_EQ(locked.size(), 4u - c.hired.size());
        EXPECT_EQ(Staff()->GetAllStaffIdsByStationType(StationType::Shop),
                  (std::vector<int>{STOCKER, CASHIER, SECOND_STOCKER, TAILOR}));
        EXPECT_TRUE(Staff()->GetAllStaffIdsByStationType(StationType::Atelier).empty());
    }
    // Two of the five cases end with nobody to offer, and each logs the line once. The count is
    // taken after the loop, so it covers the whole test.
    EXPECT_EQ(CountLines("All employees were taken"), 2);
}

}  // namespace
}  // namespace tt::test
