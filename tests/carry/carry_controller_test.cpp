/*
 * Items are carried and dropped through a CarryController, and the tests compare its answers with
 * what the elbow points themselves hold. A carry picks the point group from the item's catalogue
 * entry, registers the item at once and lets its object fly there; a drop removes the record and
 * counts it by object type. Both elbows draw on one capacity read from the character, so a test
 * sets that capacity before it carries. The alternating placement, left first, decides which side
 * later drops take from.
 */
#include "carry/carry_controller.h"

#include "carry/back_carry_point.h"
#include "carry/elbow_carry_point.h"
#include "carry/hand_carry_point.h"
#include "carry_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace tt::test {
namespace {

// Only the two elbow points exist at the start. A test that needs hands or shoulders adds them
// itself, and others rely on their absence.
class CarryControllerTest : public CarryTest {
protected:
    void SetUp() override {
        left = AddPoint<ElbowCarryPoint>(CarryPointType::LeftElbow, "LeftElbow");
        right = AddPoint<ElbowCarryPoint>(CarryPointType::RightElbow, "RightElbow");
    }
    ElbowCarryPoint* left = nullptr;
    ElbowCarryPoint* right = nullptr;
};

TEST_F(CarryControllerTest, ElbowsShareOneCapacityAndAlternateLeftFirst) {
    character->Capacities.ElbowsCapacity = 3;
    ASSERT_TRUE(Carry(SHIRT));
    EXPECT_EQ(left->Count(), 1);
    EXPECT_EQ(right->Count(), 0);
    ASSERT_TRUE(Carry(SHIRT));
    EXPECT_EQ(right->Count(), 1);
    ASSERT_TRUE(Carry(SHIRT));
    EXPECT_EQ(left->Count(), 2);

    // 2 left + 1 right fills the pair: neither side takes a fourth.
    EXPECT_TRUE(left->IsFull());
    EXPECT_TRUE(right->IsFull());
    EXPECT_TRUE(controller->CheckIsFull(CarryPointType::Elbows));
    CollectableObject refused = Item(SHIRT);
    // The item is made by hand here instead of through Carry, because its object has to be
    // inspected after the refusal.
    EXPECT_FALSE(controller->CarryObject(refused, 0.0f));
    EXPECT_EQ(controller->GetCountByCarryPointType(CarryPointType::Elbows), 3);
    EXPECT_EQ(controller->GetCollectedObjectCount(CollectableObjectType::Products), 3);
    // A refused item stays with the caller, untouched.
    EXPECT_EQ(refused.ActiveGameObject->transform()->parent(), nullptr);
}

TEST_F(CarryControllerTest, UpgradedCapacityIsReadAtEachCarry) {
    character->Capacities.ElbowsCapacity = 1;
    EXPECT_TRUE(Carry(SHIRT));
    EXPECT_FALSE(Carry(SHIRT));
    // Nothing is initialized again after the change, so a capacity cached by the controller or its
    // points would make the next carry fail.
    character->Capacities.ElbowsCapacity = 2;
    EXPECT_TRUE(Carry(SHIRT));
}

TEST_F(CarryControllerTest, DropTakesFromTheFullerSideTiesToTheRight) {
    character->Capacities.ElbowsCapacity = 4;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Carry(SHIRT));
    ASSERT_EQ(left->Count(), 2);
    ASSERT_EQ(right->Count(), 2);
    // With 2 on each side the tie goes to the right, leaving 2 and 1. The second drop then finds
    // the left side fuller and takes from there.
    auto dropped = controller->DropObject(CollectableObjectType::Products, SHIRT, 1, false);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(right->Count(), 1);
    EXPECT_EQ(left->Count(), 2);
    controller->DropObject(CollectableObjectType::Products, SHIRT, 1, false);
    EXPECT_EQ(left->Count(), 1);
}

TEST_F(CarryControllerTest, DropWithIdCheckReturnsFewerWhenNotEnoughMatch) {
    character->Capacities.ElbowsCapacity = 4;
    ASSERT_TRUE(Carry(SHIRT));
    ASSERT_TRUE(Carry(SCARF));
    ASSERT_TRUE(Carry(SHIRT));
    // The left elbow holds two shirts and the right one a scarf. Three shirts are asked for and
    // two come back, while the scarf stays; the dropped count rises by the 2 actually removed, not
    // by the 3 requested.
    auto dropped = controller->DropObject(CollectableObjectType::Products, SHIRT, 3, true);
    ASSERT_EQ(dropped.size(), 2u);
    for (const auto& d : dropped) EXPECT_EQ(d.CollectableObjectId, SHIRT);
    EXPECT_EQ(controller->GetCountByCarryPointType(CarryPointType::Elbows), 1);
    EXPECT_EQ(controller->GetDroppedObjectCount(CollectableObjectType::Products), 2);
    // An id of another family never matches.
    EXPECT_TRUE(controller->DropObject(CollectableObjectType::Raw, SCARF, 1, true).empty());
}

TEST_F(CarryControllerTest, DropRemovesTheMostRecentMatchFirstAndHandsBackABareRecord) {
    character->Capacities.ElbowsCapacity = 6;
    std::vector<CollectableObject> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(Item(SHIRT));
        ASSERT_TRUE(controller->CarryObject(items.back(), 0.0f));
    }
    // Items 0 and 2 went left; the most recent of them leaves first.
    auto dropped = controller->DropObject(CollectableObjectType::Products, SHIRT, 1, true);
    ASSERT_EQ(dropped.size(), 1u);
    ASSERT_EQ(left->Count(), 1);
    EXPECT_EQ(left->GetCarriedObjects(CollectableObjectType::Products)[0].ActiveGameObject,
              items[0].ActiveGameObject);
    // The returned record carries the id but no scene object, so a caller that wants to show the
    // dropped item can't take the object from it.
    EXPECT_FALSE(dropped[0].ActiveGameObject);
}

TEST_F(CarryControllerTest, CarryFilterAllListsEverythingAndAnUnusedPoolNothing) {
    character->Capacities.ElbowsCapacity = 4;
    ASSERT_TRUE(Carry(SHIRT));
    ASSERT_TRUE(Carry(SCARF));
    EXPECT_EQ(controller->GetAllCarriedObjects(PoolType::All).size(), 2u);
    // Folded pool of both; hanging pool of the shirt only.
    EXPECT_EQ(controller->GetAllCarriedObjects(PoolType::SupplyTicket).size(), 2u);
    // Neither carried item names the Money pool in its catalogue entry, so the filter leaves
    // nothing.
    EXPECT_TRUE(controller->GetAllCarriedObjects(PoolType::Money).empty());
    EXPECT_EQ(controller->GetAllObjectsByCarryPointType(CarryPointType::Elbows, PoolType::All).size(), 2u);
    // Elbow listings put the right elbow first.
    auto byGroup = controller->GetAllObjectsByCarryPointType(CarryPointType::Elbows, PoolType::All);
    // The shirt was carried first and went left, the scarf second and went right. Listing the
    // right elbow first therefore reverses the carry order.
    EXPECT_EQ(byGroup[0].CollectableObjectId, SCARF);
    EXPECT_EQ(controller->GetAllCarriedObjectById(CarryPointType::Elbows, SHIRT).size(), 1u);
}

TEST_F(CarryControllerTest, ShoulderPointsNeverTakeAnItem) {
    AddPoint(CarryPointType::LeftShoulder, "LeftShoulder");
    AddPoint(CarryPointType::RightShoulder, "RightShoulder");
    EXPECT_FALSE(Carry(SHOULDER_BAG));
    // Full and empty hold at the same time: the group accepts nothing and has nothing, so neither
    // answer can be derived from the other.
    EXPECT_TRUE(controller->CheckIsFull(CarryPointType::Shoulders));
    EXPECT_TRUE(controller->CheckIsEmpty(CarryPointType::Shoulders));
}

TEST_F(CarryControllerTest, GroupWithoutPointRefusesAndGroupLookupsAnswerSafely) {
    EXPECT_FALSE(Carry(GLOVE));  // no Hands point
    EXPECT_EQ(controller->GetCarryPoint(CarryPointType::Hands, true), nullptr);
    EXPECT_EQ(controller->GetCarryPoint(CarryPointType::LeftHand, true), nullptr);
    EXPECT_EQ(controller->GetCountByCarryPointType(CarryPointType::RightHand), 0);
    // A missing point reports full although its count is 0, so a caller that checks for room
    // before carrying is turned away.
    EXPECT_TRUE(controller->CheckIsFull(CarryPointType::LeftHand));
    // Id 99 isn't in the fixture's catalogue. The lookup gives an empty result, and carrying such
    // an item is refused because no point group can be found for it.
    EXPECT_FALSE(CollectableObject(99, GMat{}).GetCollectableObjectData());
    EXPECT_FALSE(controller->CarryObject(CollectableObject(99, GMat{}), 0.0f));
}

TEST_F(CarryControllerTest, GroupOfUnknownPointTypeIsBackAndLogged) {
    // A single hand belongs to no group, so the call falls back to Back and leaves a log line.
    // Callers can't tell this fallback from a real Back item by the return value.
    EXPECT_EQ(CarryController::GroupOf(CarryPointType::LeftHand), CarryPointType::Back);
    EXPECT_TRUE(Log::Contains("Undefined Carry Point Type"));
    EXPECT_EQ(CarryController::GroupOf(CarryPointType::RightElbow), CarryPointType::Elbows);
    EXPECT_EQ(CarryController::GroupOf(CarryPointType::LeftShoulder), CarryPointType::Shoulders);
}

TEST_F(CarryControllerTest, DropAllEmptiesEveryPointAndKeepsTheCounts) {
    character->Capacities.ElbowsCapacity = 4;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Carry(SHIRT));
    controller->DropAllCarriedObjects();
    EXPECT_TRUE(controller->CheckIsEmpty(CarryPointType::Elbows));
    // Clearing everything isn't counted as dropping: the collected count stays at 3 and the
    // dropped count at 0, unlike after DropObject.
    EXPECT_EQ(controller->GetCollectedObjectCount(CollectableObjectType::Products), 3);
    EXPECT_EQ(controller->GetDroppedObjectCount(CollectableObjectType::Products), 0);
}

TEST_F(CarryControllerTest, EveryRemovedObjectLeavesThePointInEveryPath) {
    character->Capacities.ElbowsCapacity = 6;
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 5; ++i) {
        // Shirts get the even turns and go left, scarves the odd turns and go right. That gives
        // three shirts on the left and two scarves on the right.
        CollectableObject item = Item(i % 2 ? SCARF : SHIRT);
        objects.push_back(item.ActiveGameObject);
        // Two of them are still flying when they are taken off again.
        ASSERT_TRUE(controller->CarryObject(item, i >= 3 ? 1.0f : 0.0f));
    }
    EXPECT_EQ(left->ShownCount() + right->ShownCount(), 3);
    // Items leave in three ways: by matching id, from the fuller side without an id check, and all
    // at once. The scarf removed by id is the latest one, which is still in flight.
    controller->DropObject(CollectableObjectType::Products, SCARF, 1, true);
    controller->DropObject(CollectableObjectType::Products, SHIRT, 1, false);
    controller->DropAllCarriedObjects();
    EXPECT_EQ(left->ShownCount() + right->ShownCount(), 0);
    // Waiting longer than the one-second flight lets any landing still pending run, so an object
    // that it kept alive or put back would show up below.
    Seconds(1.5f);
    for (const Ref<GameObject>& go : objects) EXPECT_FALSE(go) << "an item object was left behind";
}

TEST_F(CarryControllerTest, FlightLandsOnThePointAfterItsDuration) {
    int landed = 0;
    CollectableObject item = Item(SHIRT);
    ASSERT_TRUE(controller->CarryObject(item, 0.5f, [&landed] { ++landed; }));
    // Registered at once; only the flight takes time.
    EXPECT_EQ(left->Count(), 1);
    EXPECT_EQ(left->ShownCount(), 0);
    // Half of the 0.5 second flight has passed, so nothing has landed. The next wait brings the
    // total to 0.75, past the end, and the callback must have run exactly once.
    Seconds(0.25f);
    EXPECT_EQ(landed, 0);
    Seconds(0.5f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(left->ShownCount(), 1);
    EXPECT_EQ(item.ActiveGameObject->transform()->parent(), left->transform());
    EXPECT_NEAR(glm::length(item.ActiveGameObject->transform()->LocalPosition()), 0.0f, 1e-4f);
}

TEST_F(CarryControllerTest, PlayerRawItemsReportTutorialProgressUntilTheStepIsDone) {
    AddPoint<HandCarryPoint>(CarryPointType::Hands, "Hands");
    TutorialManager::Instance();
    ConfigurationService::Mutable().CheckTutorial = true;
    std::vector<std::pair<TutorialType, int>> reports;
    // The event is static and shared by all carry controllers, so reports from another character
    // would reach this same list. The staff check below depends on that.
    CarryController::OnTutorialProgress().Subscribe(
        root, [&reports](TutorialType t, int n) { reports.emplace_back(t, n); });
    ASSERT_TRUE(Carry(SUPPLY));
    controller->DropObject(CollectableObjectType::Raw, SUPPLY, 1, true);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], std::make_pair(TutorialType::CollectSourceTutorial, 1));
    EXPECT_EQ(reports[1], std::make_pair(TutorialType::DropSourceTutorial, 1));

    reports.clear();
    GameObject* staff = GameObject::Create("Staff");
    auto* fake = staff->AddComponent<FakeCharacter>();
    fake->Type = CharacterType::ShoppingStaff;
    GameObject* hand = GameObject::Create("Hands", staff->transform());
    hand->SetActive(false);
    hand->AddComponent<HandCarryPoint>()->SetCarryPointType(CarryPointType::Hands);
    hand->SetActive(true);
    // Added after the character and the hand point exist, so this controller needs no explicit
    // Initialize, unlike the fixture's own.
    auto* staffCarry = staff->AddComponent<CarryController>();
    ASSERT_TRUE(staffCarry->CarryObject(Item(SUPPLY), 0.0f));
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace tt::test
