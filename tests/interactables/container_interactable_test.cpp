/*
 * Checks how a shelf gets its stock, from the authored amount or a saved record, and how items
 * then move between it and an interactor's hands. A test sets the capacity with Data, seeds any
 * record, and only then builds the container, since loading happens while it is built. It starts a
 * transfer through the interactor, lets time run, and compares owned items, slot states, hands and
 * pool counts. The pool counts show whether shown objects were lent and returned one for one.
 */
#include <gtest/gtest.h>

#include "station_fixture.h"

namespace tt::test {
namespace {

using ContainerTest = StationTest;

// The capacity, not the number of slots, sets the limit: of 12 authored items 10 are kept, the
// last two slots stay empty and IsFull() is still true.
TEST_F(ContainerTest, NewGameClampsTheAuthoredStockToTheCapacity) {
    Data(10);
    ContainerInteractable* shelf = MakeContainer("Shelf_A", 12, 12);
    EXPECT_EQ(shelf->ownedItemAmount, 10);
    EXPECT_EQ(shelf->objectDatas.size(), 10u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(shelf->Slots()[i]->slotState(), i < 10 ? SlotState::Filled : SlotState::Empty) << i;
    EXPECT_TRUE(shelf->IsFull());
}

TEST_F(ContainerTest, SavedShelfReloadsExactlyTheSameItemsInItsFirstSlots) {
    Data(5);
    const std::string record =
        R"([{"Id":8,"MatColorGroup":1,"MatType":0},{"Id":8,"MatColorGroup":5,"MatType":1},{"Id":5,"MatColorGroup":0,"MatType":0}])";
    SeedRecord("Shelf_B", record);
    // The authored stock of 4 gives way to the three saved items. Comparing the whole text below
    // also fixes the field order and that single items carry no Count.
    ContainerInteractable* shelf = MakeContainer("Shelf_B", 5, 4);
    ASSERT_EQ(shelf->ownedItemAmount, 3);
    EXPECT_EQ(shelf->GetSerializedData(), record);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shelf->Slots()[i]->slotState(), i < 3 ? SlotState::Filled : SlotState::Empty) << i;
    EXPECT_EQ(shelf->Slots()[1]->GetSlotContent().ObjectMat.matColorGroup, MatColorGroup::BLUE);
    EXPECT_EQ(shelf->Slots()[2]->GetSlotContent().CollectableObjectId, SHIRT);
}

TEST_F(ContainerTest, BrokenRecordsAreLoggedWithTheStationIdAndTheAuthoredStockStays) {
    Data(5);
    // A record is taken whole or not at all: a missing, extra or wrongly typed field, an unknown
    // id, or an element that is no object rejects it even when the rest could be read. In the last
    // case 1 + 2147483647 is past the int maximum.
    const char* cases[] = {
        "not json",
        R"({"Id":8})",
        R"([{"Id":8,"MatColorGroup":1}])",
        R"([{"Id":8,"MatColorGroup":1,"MatType":0,"Extra":1}])",
        R"([{"Id":"8","MatColorGroup":1,"MatType":0}])",
        R"([{"Id":99,"MatColorGroup":1,"MatType":0}])",
        R"([7])",
        // The last "Id" would win in a lenient reader, loading an item the record never meant.
        R"([{"Id":8,"Id":5,"MatColorGroup":1,"MatType":0}])",
        // Would wrap to colour group 1 if narrowed instead of range-checked.
        R"([{"Id":8,"MatColorGroup":4294967297,"MatType":0}])",
        // A count stands for at least one item, is a number, comes last and keeps the total an int.
        R"([{"Id":8,"MatColorGroup":1,"MatType":0,"Count":0}])",
        R"([{"Id":8,"MatColorGroup":1,"MatType":0,"Count":-3}])",
        R"([{"Id":8,"MatColorGroup":1,"MatType":0,"Count":"2"}])",
        R"([{"Id":8,"MatColorGroup":1,"MatType":0,"Count":2},{"Id":8,"MatColorGroup":1,"MatType":0}])",
        R"([{"Id":8,"MatColorGroup":1,"MatType":0},{"Id":8,"MatColorGroup":1,"MatType":0,"Count":2147483647}])",
    };
    // Seeded before the broken ones and loaded after them, to show that a rejected record does not
    // spoil another station's.
    SeedRecord("Shelf_Good", R"([{"Id":8,"MatColorGroup":2,"MatType":0}])");
    int n = 0;
    for (const char* text : cases) {
        const std::string id = "Shelf_Bad" + std::to_string(n++);
        SeedRecord(id, text);
        Log::Clear();
        ContainerInteractable* shelf = MakeContainer(id, 5, 2);
        EXPECT_EQ(shelf->ownedItemAmount, 2) << text;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, id)) << text;
    }
    ContainerInteractable* good = MakeContainer("Shelf_Good", 5, 4);
    EXPECT_EQ(good->ownedItemAmount, 1);
}

TEST_F(ContainerTest, ItemsInFlightCountAsHeld) {
    Data(10);
    ContainerInteractable* shelf = MakeContainer("Shelf_C", 10, 9);
    EXPECT_FALSE(shelf->IsFull());
    // 9 on the shelf and 1 on its way reach the capacity of 10. The slot counts as taken as soon
    // as FillSlot is called, before the item has landed.
    shelf->GetSlotByStateType(SlotState::Empty)
        ->FillSlot(CollectableObject(GLOVE, GMat{}), PoolType::Empty, nullptr, false);
    EXPECT_TRUE(shelf->IsFull());
    // With a raw item in hand, the refusal comes from the full shelf and not from empty hands.
    GiveRaw(1);
    EXPECT_FALSE(shelf->LoadInteraction(interactor));
}

TEST_F(ContainerTest, FillerStocksOneProductPerRawItemAndEndsWhenHandsAreEmpty) {
    Data(10);
    ContainerInteractable* shelf = MakeContainer("Shelf_D", 10, 0);
    EXPECT_FALSE(shelf->LoadInteraction(interactor)) << "empty hands";
    GiveRaw(2);
    Frames(1);
    // Read once the raw items are in hand: both must then come home (+2), while the two products
    // on show stay lent out (-2).
    const int rawQueued = Queued(RAW), shownQueued = Queued(SHOWN);
    interactor->Interact(shelf);
    Seconds(2.0f);
    EXPECT_EQ(shelf->ownedItemAmount, 2);
    EXPECT_EQ(shelf->GetSlotCountByStateType(SlotState::Filled), 2);
    EXPECT_TRUE(hands->IsEmpty());
    EXPECT_EQ(interactor->endCalls, 1);
    EXPECT_FALSE(shelf->IsLoadedFor(interactor));
    EXPECT_EQ(Queued(RAW), rawQueued + 2);
    EXPECT_EQ(Queued(SHOWN), shownQueued - 2);
}

// A shelf of finished goods takes its own product as it is (look included)
// and refuses supply items; an ordinary shelf takes only supply items.
TEST_F(ContainerTest, FillTakesSupplyItemsOrTheShelfsOwnFinishedProduct) {
    struct Case {
        bool takesOwnProduct;
        int carried;
        bool loads;
    } cases[] = {{false, SUPPLY, true}, {false, GLOVE, false}, {true, SUPPLY, false}, {true, GLOVE, true}};
    GMat green;
    green.matColorGroup = MatColorGroup::GREEN;
    int n = 0;
    for (const Case& k : cases) {
        Data(10);
        ContainerInteractable* shelf = MakeContainer("Shelf_G" + std::to_string(n++), 10, 0);
        shelf->takesOwnProduct = k.takesOwnProduct;
        GameObject* go = PoolingSystem::Instance()->Create(k.carried == SUPPLY ? RAW : SHOWN, nullptr);
        ASSERT_TRUE(controller->CarryObject(CollectableObject(k.carried, green, go), 0.0f));
        Frames(1);
        EXPECT_EQ(shelf->FillItemId(), k.takesOwnProduct ? GLOVE : SUPPLY);
        EXPECT_EQ(shelf->LoadInteraction(interactor), k.loads) << k.takesOwnProduct << "/" << k.carried;
        if (!k.loads) {
            controller->DropAllCarriedObjects();
            continue;
        }
        shelf->EndInteraction(interactor, true, {});
        Seconds(2.0f);
        EXPECT_TRUE(hands->IsEmpty());
        ASSERT_EQ(shelf->ownedItemAmount, 1);
        EXPECT_EQ(shelf->objectDatas.back().CollectableObjectId, GLOVE);
        // Finished goods keep their colour; a supply item becomes a product of the shelf's own.
        EXPECT_EQ(shelf->objectDatas.back().ObjectMat.matColorGroup,
                  k.takesOwnProduct ? MatColorGroup::GREEN : shelf->StartingMat().matColorGroup);
    }
}

TEST_F(ContainerTest, FillStopsWhenTheFillerLeavesOrTheShelfIsFull) {
    struct Case {
        const char* name;
        int capacity;
        bool leaveAfterFirst;
        int expectOwned;
    } cases[] = {{"full after 2", 2, false, 2}, {"left after 1", 10, true, 1}};
    for (const Case& k : cases) {
        Data(k.capacity);
        ContainerInteractable* shelf = MakeContainer(std::string("Shelf_E_") + k.name, 10, 0);
        // The case that fills the shelf leaves one of its three raw items in the hands, so they
        // are emptied before the next three are given.
        controller->DropAllCarriedObjects();
        GiveRaw(3);
        interactor->inRange = true;
        interactor->Interact(shelf);
        // Leaving does not call back the item already moving: it lands and counts, then the fill
        // ends with 1.
        if (k.leaveAfterFirst) interactor->inRange = false;
        Seconds(2.0f);
        EXPECT_EQ(shelf->ownedItemAmount, k.expectOwned) << k.name;
        EXPECT_FALSE(shelf->IsLoadedFor(interactor)) << k.name;
        EXPECT_EQ(shelf->RunningRoutines(), 0) << k.name;
    }
}

TEST_F(ContainerTest, GiveStopsWhenTheCarryPointIsFullAndTheShelfKeepsTheRest) {
    Data(10);
    character->Capacities.HandsCapacity = 4;
    interactor->type = CharacterType::Customer;
    ContainerInteractable* shelf = MakeContainer("Shelf_F", 10, 7);
    interactor->Interact(shelf);
    Seconds(2.0f);
    EXPECT_EQ(hands->Count(), 4);
    EXPECT_EQ(shelf->ownedItemAmount, 3);
    EXPECT_EQ(shelf->GetSlotCountByStateType(SlotState::Filled), 3);
    EXPECT_EQ(interactor->endCalls, 1);
}

TEST_F(ContainerTest, GiveStopsBeforeTheNextItemWhenTheAgentsCheckTurnsFalse) {
    Data(10);
    interactor->type = CharacterType::Customer;
    ContainerInteractable* shelf = MakeContainer("Shelf_G", 10, 5);
    int asked = 0;
    ASSERT_TRUE(shelf->LoadInteraction(interactor));
    // The check is asked before each item. The first call compares 1 < 2 and lets one item go; the
    // second compares 2 < 2, which is false, and the transfer ends with 4 left.
    shelf->EndInteraction(interactor, true, [&asked] { return ++asked < 2; });
    Seconds(2.0f);
    EXPECT_EQ(hands->Count(), 1);
    EXPECT_EQ(shelf->ownedItemAmount, 4);
}

TEST_F(ContainerTest, EmptiedShelfIsSavedAtOnceAndLeavesNoObjectsInItsSlots) {
    Data(10);
    interactor->type = CharacterType::Customer;
    ContainerInteractable* shelf = MakeContainer("Shelf_H", 10, 2);
    // A stray object left in an empty slot must go back too.
    GameObject* stray = PoolingSystem::Instance()->Create(SHOWN, shelf->Slots()[5]->transform());
    ASSERT_TRUE(stray);
    interactor->Interact(shelf);
    Seconds(2.0f);
    EXPECT_EQ(shelf->ownedItemAmount, 0);
    EXPECT_TRUE(shelf->Slots()[5]->transform()->Children().empty());
    EXPECT_TRUE(Log::Contains("Container check4"));
    const std::string* saved = DataService::GetData().Interactions->Find("Shelf_H");
    // An emptied shelf has to leave a stored "[]"; with no record at all, a reload would bring the
    // authored stock back.
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, "[]");
}

TEST_F(ContainerTest, LimitlessSourceHandsUntilFullEvenWhenThePlayerWalksAway) {
    // Capacity, slots and stock are all 0, so the limitless flag alone keeps the source from
    // counting as full or empty.
    Data(0, SUPPLY);
    character->Capacities.HandsCapacity = 3;
    interactor->type = CharacterType::Customer;
    ContainerInteractable* source = MakeContainer("Source_A", 0, 0, true);
    EXPECT_FALSE(source->IsFull());
    EXPECT_FALSE(source->IsEmpty());
    const int queued = Queued(RAW);
    interactor->Interact(source);
    // Unlike a fill, a limitless source does not stop when the taker is out of range; it ends at
    // the hands' capacity of 3.
    interactor->inRange = false;
    Seconds(3.0f);
    EXPECT_EQ(hands->Count(), 3);
    EXPECT_EQ(interactor->endCalls, 1);
    EXPECT_EQ(source->ownedItemAmount, 0);
    controller->DropAllCarriedObjects();
    Frames(1);
    EXPECT_EQ(Queued(RAW), queued);
}

TEST_F(ContainerTest, TakingAndDroppingBackKeepsPoolsWhole) {
    Data(3);
    ContainerInteractable* tray = MakeContainer("Tray_A", 3, 3);
    // Counted with three items on the tray. The tray holds three again at the later comparison, so
    // a different count would mean an object was lost or returned twice.
    const int queued = Queued(SHOWN);
    std::optional<CollectableObject> roll = tray->GetItemFromContainer();
    ASSERT_TRUE(roll);
    EXPECT_EQ(tray->ownedItemAmount, 2);
    tray->DropBackItem(&*roll, SHOWN);
    EXPECT_EQ(tray->ownedItemAmount, 3);
    // No empty slot now: the item is lost but its shown object still goes home.
    CollectableObject extra = tray->CreateObject(Vec3(0.0f));
    tray->DropBackItem(&extra, SHOWN);
    EXPECT_EQ(tray->ownedItemAmount, 3);
    EXPECT_EQ(Queued(SHOWN), queued);
    tray->DeleteItem(3);
    EXPECT_FALSE(tray->GetItemFromContainer());
    EXPECT_TRUE(Log::Contains(ContainerInteractable::NOT_ENOUGH_ITEMS_MESSAGE));
}

}  // namespace
}  // namespace tt::test

namespace tt::test {
namespace {

TEST_F(ContainerTest, FillEndsOnlyAfterTheLastItemHasLanded) {
    Data(2);
    ContainerInteractable* shelf = MakeContainer("Shelf_I", 2, 1);
    GiveRaw(1);
    interactor->Interact(shelf);
    // After 0.2 seconds 1 item is owned and 1 is Filling, which together reach the capacity of 2.
    // Ending the interaction on empty hands alone would let the filler go before the product has
    // landed.
    Seconds(0.2f);
    // Hands are empty already, but the product is still in the air.
    EXPECT_TRUE(hands->IsEmpty());
    EXPECT_EQ(shelf->GetSlotCountByStateType(SlotState::Filling), 1);
    EXPECT_TRUE(shelf->IsFull());
    EXPECT_TRUE(shelf->IsLoadedFor(interactor));
    EXPECT_EQ(interactor->endCalls, 0);
    Seconds(0.5f);
    EXPECT_EQ(shelf->ownedItemAmount, 2);
    EXPECT_EQ(interactor->endCalls, 1);
}

TEST_F(ContainerTest, FillStopsWhenNothingMoreComesOffTheHands) {
    Data(10);
    ContainerInteractable* shelf = MakeContainer("Shelf_J", 10, 0);
    // The hands do not become empty in this test, so the fill has to end because no raw item is
    // left; waiting for empty hands would keep it running.
    GiveRaw(1);
    // Something that is not a raw item keeps the hands from being empty.
    ASSERT_TRUE(controller->CarryObject(
        CollectableObject(GLOVE, GMat{}, PoolingSystem::Instance()->Create(SHOWN, nullptr)), 0.0f));
    ASSERT_EQ(hands->Count(), 2);
    interactor->Interact(shelf);
    Seconds(2.0f);
    EXPECT_EQ(shelf->ownedItemAmount, 1) << "one raw item, one product";
    EXPECT_EQ(hands->Count(), 1);
    EXPECT_FALSE(shelf->IsLoadedFor(interactor));
}

}  // namespace
}  // namespace tt::test
