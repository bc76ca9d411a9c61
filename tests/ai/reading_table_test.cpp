// Reading tables: joining the registry a second after being enabled (never
// when switched off sooner), leaving it when disabled, a fresh registry for
// every level, one occupant at a time, and availability by books and seat.
#include "ai/arcade_machine.h"
#include "ai/reading_table_manager.h"
#include "ai_fixture.h"
#include "core/interactable_save_service.h"

namespace tt::test {

class ReadingTableTest : public AiTest {};

TEST_F(ReadingTableTest, ATableJoinsASecondAfterItIsEnabledAndLeavesWhenDisabled) {
    ReadingTable* table = MakeTable("Desk.A", 2);
    // The two waits bracket the delay: at 0.9 s the table must still be missing, and at 0.9 + 0.2
    // = 1.1 s it must be listed.
    Seconds(0.9f);
    EXPECT_EQ(ReadingTableManager::RegisteredCount(), 0);
    Seconds(0.2f);
    EXPECT_EQ(ReadingTableManager::RegisteredCount(), 1);
    EXPECT_EQ(ReadingTableManager::CountAvailableReadingTables(), 1);

    // No frame runs between this call and the check, so leaving has to happen within the
    // deactivation itself. Enabling again starts a new wait, hence another 1.1 s before the count
    // returns to 1 rather than 2.
    table->gameObject()->SetActive(false);
    EXPECT_EQ(ReadingTableManager::RegisteredCount(), 0);
    table->gameObject()->SetActive(true);
    Seconds(1.1f);
    EXPECT_EQ(ReadingTableManager::RegisteredCount(), 1) << "once, however often it was enabled";
}

TEST_F(ReadingTableTest, ATableSwitchedOffWithinItsFirstSecondNeverJoins) {
    struct Case {
        const char* how;
        bool disableComponentOnly;
    };
    for (const Case c : {Case{"object deactivated", false}, Case{"component disabled", true}}) {
        ReadingTable* table = MakeTable(std::string("Desk.") + c.how, 2);
        // Half a second is inside the joining delay, so the join is still pending when the table
        // is switched off. The 2 s that follow run well past the moment it would have joined.
        Seconds(0.5f);
        if (c.disableComponentOnly)
            table->SetEnabled(false);
        else
            table->gameObject()->SetActive(false);
        Seconds(2.0f);
        EXPECT_EQ(ReadingTableManager::RegisteredCount(), 0) << c.how;
        // The table is removed and a frame run so that the second case starts without the first
        // one's table.
        Object::Destroy(table->gameObject());
        Frames(1);
    }
}

TEST_F(ReadingTableTest, EveryLevelStartsWithAnEmptyList) {
    ReadingTable* table = MakeTable("Desk.Persistent", 2);
    GameObject::DontDestroyOnLoad(table->gameObject());
    Seconds(1.1f);
    ASSERT_EQ(ReadingTableManager::RegisteredCount(), 1);
    // Only the scene number changes: the table stays active and no frame runs, so the registry has
    // to notice the new scene when it is next queried.
    world.currentScene += 1;  // what a level load does before building the next floor
    EXPECT_EQ(ReadingTableManager::RegisteredCount(), 0);
    EXPECT_EQ(ReadingTableManager::CountAvailableReadingTables(), 0);
    EXPECT_TRUE(ReadingTableManager::GetAllActiveReadingTables().empty());
}

TEST_F(ReadingTableTest, AvailableMeansActiveFreeAndWithBooks) {
    ReadingTable* free = MakeTable("Desk.Free", 2);
    ReadingTable* empty = MakeTable("Desk.Empty", 0);
    ReadingTable* taken = MakeTable("Desk.Taken", 2);
    // Each desk differs in one condition: one has books and a free seat, one lacks books, and one
    // gets an occupant below. All three count as active, but only the first as available.
    Seconds(1.1f);
    GameObject* first = GameObject::Create("FirstVisitor");
    GameObject* second = GameObject::Create("SecondVisitor");
    EXPECT_TRUE(taken->Occupy(first));
    EXPECT_FALSE(taken->Occupy(second));
    EXPECT_EQ(taken->CurrentInteractor(), first);

    const auto available = ReadingTableManager::GetAllAvailableReadingTables();
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available.front(), free);
    EXPECT_EQ(ReadingTableManager::GetAllActiveReadingTables().size(), 3u);
    EXPECT_FALSE(empty->HasBook());

    EXPECT_FALSE(taken->UnOccupy(second)) << "only the one sitting there frees the seat";
    EXPECT_EQ(taken->CurrentInteractor(), first);
    EXPECT_TRUE(taken->UnOccupy(first));
    // The freed desk joins the one that was available all along, making 2; the desk without books
    // still doesn't count.
    EXPECT_EQ(ReadingTableManager::CountAvailableReadingTables(), 2);
    // The stock is written directly, with no call to the registry, so the drop from 2 to 1 shows
    // that books are checked at query time.
    free->BookContainer()->ownedItemAmount = 0;
    EXPECT_EQ(ReadingTableManager::CountAvailableReadingTables(), 1);
}

TEST_F(ReadingTableTest, ItsRecordCarriesTheLiveBookCount) {
    ReadingTable* table = MakeTable("Desk.Saved", 3);
    EXPECT_EQ(table->GetSerializedData(), R"({"currentBookCount":3})");
    EXPECT_FLOAT_EQ(table->InteractionTime(), 2.0f);
    // The test makes no explicit save call; the service must already hold the record once the
    // table is inactive.
    table->gameObject()->SetActive(false);
    auto saved = InteractableSaveService::Instance()->GetSerializedData(table);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, R"({"currentBookCount":3})");
}

TEST_F(ReadingTableTest, AnArcadeMachineShowsItsScreenOnlyWhilePlaying) {
    GameObject* go = GameObject::Create("Arcade");
    auto* machine = go->AddComponent<ArcadeMachine>();
    machine->arcadeAnimator = GameObject::Create("Screen", go->transform());
    machine->gameOverScene = GameObject::Create("GameOver", go->transform());
    // Both objects are checked after each call because they must swap: true shows the first and
    // hides the second, false does the reverse.
    machine->ArcadeAnimation(true);
    EXPECT_TRUE(machine->arcadeAnimator->activeSelf());
    EXPECT_FALSE(machine->gameOverScene->activeSelf());
    machine->ArcadeAnimation(false);
    EXPECT_FALSE(machine->arcadeAnimator->activeSelf());
    EXPECT_TRUE(machine->gameOverScene->activeSelf());
}

}  // namespace tt::test
