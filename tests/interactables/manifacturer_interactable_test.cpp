/*
 * Runs a sewing machine between two containers: rolls of raw material go in, finished products
 * come out. LoadInteraction admits the character if there is a roll and room in the tray,
 * EndInteraction with true takes the roll and starts sewing, and the products reach the tray as
 * simulated time passes. The tests follow the stock on both sides, and where it matters the object
 * pools, through full trays, early departures and odd product counts. The last test covers a
 * spawner that fills a table by itself at a fixed period.
 */
#include "interactables/manifacturer_interactable.h"

#include <gtest/gtest.h>

#include "interactables/auto_spawn_for_container.h"
#include "station_fixture.h"

namespace tt::test {
namespace {

class ManifacturerTest : public StationTest {
protected:
    // The capacities 5 and 4 match the sizes MakeMachine passes for the two containers; change
    // them together.
    ManifacturerTest() {
        rawData.Capacity = 5;
        rawData.CollectableObjectId = SUPPLY;
        rawData.showType = CollectableShowType::Folded;
        productData.Capacity = 4;
        productData.CollectableObjectId = GLOVE;
        productData.showType = CollectableShowType::Folded;
    }

    ManifacturerInteractable* MakeMachine(int rolls, int products) {
        raw = MakeContainer("Raw_" + std::to_string(n), 5, rolls, false, &rawData);
        product = MakeContainer("Product_" + std::to_string(n), 4, products, false, &productData);
        // The counter goes up only here, after both containers were named, so a machine and its
        // two containers share one number and several machines in a test stay distinct.
        GameObject* go = GameObject::Create("Sewing_" + std::to_string(n++));
        // Inactive while it is being wired, so code that runs on activation already finds the id,
        // the data and both containers.
        go->SetActive(false);
        auto* m = go->AddComponent<ManifacturerInteractable>();
        m->InteractionId = go->name();
        m->SetInteractionData(&productData);
        m->rawMaterialContainer = raw;
        m->productContainer = product;
        go->SetActive(true);
        return m;
    }

    InteractionData rawData, productData;
    ContainerInteractable* raw = nullptr;
    ContainerInteractable* product = nullptr;
    int n = 0;
};

TEST_F(ManifacturerTest, CannotLoadWithoutARollOrWithAFullProductTray) {
    struct Case {
        int rolls, products;
        // No roll fails, and a tray with 4 of 4 fails even with rolls at hand. One free place is
        // enough to load, however many products the roll would make.
        bool loads;
    } cases[] = {{0, 0, false}, {2, 4, false}, {1, 3, true}};
    for (const Case& k : cases) {
        ManifacturerInteractable* m = MakeMachine(k.rolls, k.products);
        EXPECT_EQ(m->LoadInteraction(interactor), k.loads) << k.rolls << "/" << k.products;
    }
}

// The tray has 2 of 4 and the roll makes 3, so two fit and one is surplus.
TEST_F(ManifacturerTest, SurplusProductsGoBackToTheirPoolAndTheRestFillTheTray) {
    ManifacturerInteractable* m = MakeMachine(2, 2);
    stationCharacter->interactionCount = 3;
    Frames(1);
    // Pool sizes before sewing. Later checks compare against these, so they don't depend on how
    // many objects the pools started with.
    const int shown = Queued(SHOWN), rolls = Queued(RAW);
    ASSERT_TRUE(m->LoadInteraction(interactor));
    m->EndInteraction(interactor, true, {});
    // The roll leaves the stock as soon as the bar completes, before any product exists.
    EXPECT_EQ(raw->ownedItemAmount, 1);
    Seconds(3.0f);
    EXPECT_EQ(product->ownedItemAmount, 4);
    EXPECT_EQ(product->GetSlotCountByStateType(SlotState::Filled), 4);
    // No slot may stay reserved for the surplus product, or the tray would never count as free
    // there again.
    EXPECT_EQ(product->GetSlotCountByStateType(SlotState::Filling), 0);
    EXPECT_FALSE(m->IsLoadedFor(interactor));
    EXPECT_EQ(interactor->endCalls, 1);
    // Two new products are shown; the roll and the surplus one are home again.
    EXPECT_EQ(Queued(SHOWN), shown - 2);
    EXPECT_EQ(Queued(RAW), rolls + 1);
}

// The character data holds InteractionCount as a float: each whole number below it is one product.
TEST_F(ManifacturerTest, ARollMakesOneProductPerWholeNumberBelowTheCharactersCount) {
    struct Case {
        float perRoll;
        // A count of 1.5 makes 2 products, since both 0 and 1 lie below it, while 2.0 also makes
        // 2. A count of 0 makes none but still uses up the roll, and the interaction must end all
        // the same.
        int made;
    } cases[] = {{1.0f, 1}, {1.5f, 2}, {2.0f, 2}, {0.0f, 0}};
    for (const Case& k : cases) {
        ManifacturerInteractable* m = MakeMachine(1, 0);
        stationCharacter->interactionCount = k.perRoll;
        ASSERT_TRUE(m->LoadInteraction(interactor));
        m->EndInteraction(interactor, true, {});
        Seconds(3.0f);
        EXPECT_EQ(raw->ownedItemAmount, 0) << k.perRoll;
        EXPECT_EQ(product->ownedItemAmount, k.made) << k.perRoll;
        EXPECT_FALSE(m->IsLoadedFor(interactor)) << k.perRoll;
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(ManifacturerTest, WalkingAwayBeforeTheBarCompletesTakesNoRoll) {
    ManifacturerInteractable* m = MakeMachine(2, 0);
    ASSERT_TRUE(m->LoadInteraction(interactor));
    // False means the bar did not complete: nothing is taken and the character is released.
    m->EndInteraction(interactor, false, {});
    Seconds(2.0f);
    EXPECT_EQ(raw->ownedItemAmount, 2);
    EXPECT_EQ(product->ownedItemAmount, 0);
    EXPECT_FALSE(m->IsLoadedFor(interactor));
    // Once sewing has begun, walking away changes nothing.
    ASSERT_TRUE(m->LoadInteraction(interactor));
    m->EndInteraction(interactor, true, {});
    m->EndInteraction(interactor, false, {});
    Seconds(3.0f);
    EXPECT_EQ(raw->ownedItemAmount, 1);
    EXPECT_EQ(product->ownedItemAmount, 1);
}

TEST_F(ManifacturerTest, TrayEmptiedBeforeTheBarCompletesEndsWithoutSewing) {
    ManifacturerInteractable* m = MakeMachine(1, 0);
    ASSERT_TRUE(m->LoadInteraction(interactor));
    // The only roll vanishes between loading and the end of the bar, so the check made at loading
    // no longer holds. EndInteraction has to look again, report the shortage and release the
    // character.
    raw->DeleteItem(1);
    m->EndInteraction(interactor, true, {});
    EXPECT_FALSE(m->IsLoadedFor(interactor));
    EXPECT_TRUE(Log::Contains(ContainerInteractable::NOT_ENOUGH_ITEMS_MESSAGE));
    Seconds(2.0f);
    EXPECT_EQ(product->ownedItemAmount, 0);
}

TEST_F(ManifacturerTest, SpawnerAddsOneItemPerPeriodWhileThereIsRoom) {
    Data(3);
    GameObject* machine = GameObject::Create("Spawner");
    auto* spawner = machine->AddComponent<AutoSpawnTicketMachine>();
    GameObject* arm = GameObject::Create("Arm", machine->transform());
    spawner->machineTicketArm = arm->transform();
    spawner->clockwiseRotation = true;
    ContainerInteractable* table = MakeContainer("Table_A", 3, 0);
    // The spawner is given no table directly; the table becomes its child in the hierarchy.
    table->transform()->SetParent(machine->transform());
    Seconds(2.9f);
    EXPECT_EQ(table->ownedItemAmount, 0);
    // One full turn of the arm per period: 360 degrees over 3 s.
    EXPECT_NEAR(spawner->rotateAnglePerSecond, 120.0f, 1e-4f);
    Seconds(0.2f + 0.7f);  // past the period, plus the ticket's flight
    EXPECT_EQ(table->ownedItemAmount, 1);
    // The clock now goes from 3.8 s to 6.8 s, which takes in the second period at 6 s and the
    // flight after it.
    Seconds(3.0f);
    EXPECT_EQ(table->ownedItemAmount, 2);
    // By 15.8 s more periods have passed than there are places. The table holds 3, so the count
    // stops there.
    Seconds(9.0f);
    EXPECT_EQ(table->ownedItemAmount, 3);
    EXPECT_EQ(table->GetSlotCountByStateType(SlotState::Filled), 3);
}

}  // namespace
}  // namespace tt::test
