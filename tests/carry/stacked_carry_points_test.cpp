/*
 * Covers the carry points that place items in computed slots, and the balances and arm poses that
 * follow them. The first tests compare coins and supplies with what the player carries, through
 * full backs, drops in mid-flight and other kinds of character. The middle ones check slot
 * positions and rotations, first on a bare grid and then through the points. The last ones read
 * animator layer weights, set either directly or by items landing and leaving.
 */
#include "carry/back_carry_point.h"
#include "carry/cpi_back_carry_point.h"
#include "carry/elbow_carry_point.h"
#include "carry/hand_carry_point.h"
#include "carry/shopping_cart_carry_point.h"
#include "carry/slot_grid.h"
#include "carry/supply_carry_point.h"
#include "carry_fixture.h"

namespace tt::test {
namespace {

// ---- balances ----

class MoneyPouchTest : public CarryTest {
protected:
    void SetUp() override {
        character->Capacities.BackCapacity = 3;
        pouch = AddPoint<CPI_BackCarryPoint>(CarryPointType::Back, "Back");
        // Seven is less than the 10 a bale is worth, so a balance such as 37 reads as three bales
        // and the loose coin.
        ExchangeService::SetValue(CurrencyType::Coin, 7);  // loose coin
    }
    // Coins always equal the carried bales plus the loose coin.
    void ExpectBalanceMatchesBack() {
        // With one bale left on the back this expects 7 + 1 * 10 = 17. It also has to hold while a
        // bale is in the air.
        EXPECT_EQ(Coins(), 7 + pouch->Count() * 10) << "bales on the back: " << pouch->Count();
    }
    CPI_BackCarryPoint* pouch = nullptr;
};

TEST_F(MoneyPouchTest, CarriedBalesAreTheCoinBalanceThroughEveryPath) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Carry(BALE));
    EXPECT_EQ(Coins(), 37);
    // A full back refuses the bale and changes nothing.
    EXPECT_FALSE(Carry(BALE));
    EXPECT_EQ(Coins(), 37);

    // Two of the three bales leave, taking 20 from 37.
    EXPECT_EQ(controller->DropObject(CollectableObjectType::Money, BALE, 2, true).size(), 2u);
    EXPECT_EQ(Coins(), 17);
    ExpectBalanceMatchesBack();

    ASSERT_TRUE(Carry(BALE, 1.0f));  // still flying when everything is dropped
    ExpectBalanceMatchesBack();
    controller->DropAllCarriedObjects();
    EXPECT_EQ(Coins(), 7);
    // Waits past the 1 second flight, so that a dropped bale which still landed and paid in its
    // coins would be noticed.
    Seconds(1.5f);
    ExpectBalanceMatchesBack();
}

TEST_F(MoneyPouchTest, LandedBalesAreHidden) {
    CollectableObject bale = Item(BALE);
    ASSERT_TRUE(controller->CarryObject(bale, 0.0f));
    EXPECT_FALSE(bale.ActiveGameObject->activeSelf());
    // The bale counts as shown even though its object is inactive, so ShownCount cannot be used to
    // tell whether it is visible.
    EXPECT_EQ(pouch->ShownCount(), 1);
}

TEST_F(MoneyPouchTest, CartTakesBalesWithoutMovingTheBalance) {
    GameObject* customer = GameObject::Create("Customer");
    // The balance belongs to the player alone. This carrier is a customer, so neither taking the
    // bale nor dropping it may move the 7 loose coins.
    customer->AddComponent<FakeCharacter>()->Type = CharacterType::Customer;
    GameObject* cartGo = GameObject::Create("Cart", customer->transform());
    cartGo->SetActive(false);
    cartGo->AddComponent<ShoppingCartCarryPoint>()->SetCarryPointType(CarryPointType::Back);
    cartGo->SetActive(true);
    auto* cart = customer->AddComponent<CarryController>();
    ASSERT_TRUE(cart->CarryObject(Item(BALE), 0.0f));
    EXPECT_EQ(Coins(), 7);
    cart->DropObject(CollectableObjectType::Money, BALE, 1, true);
    EXPECT_EQ(Coins(), 7);
}

// A player with room for five supplies in the hands and no other carry point.
class SupplyStackTest : public CarryTest {
protected:
    void SetUp() override {
        character->Capacities.HandsCapacity = 5;
        supply = AddPoint<SupplyCarryPoint>(CarryPointType::Hands, "Hands");
    }
    SupplyCarryPoint* supply = nullptr;
};

TEST_F(SupplyStackTest, PlayerSupplyFollowsTheStackAndOnlyRealRemovalsLowerIt) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Carry(SUPPLY));
    EXPECT_EQ(Supply(), 3);
    EXPECT_EQ(controller->DropObject(CollectableObjectType::Raw, SUPPLY, 1, true).size(), 1u);
    EXPECT_EQ(Supply(), 2);
    controller->DropAllCarriedObjects();
    EXPECT_EQ(Supply(), 0);
    // Asking an empty stack for supplies lowers nothing.
    EXPECT_TRUE(controller->DropObject(CollectableObjectType::Raw, SUPPLY, 1, true).empty());
    // Asks the point itself, without the controller in between, and with both values of the last
    // argument.
    EXPECT_FALSE(supply->RemoveCarriedObject(CollectableObjectType::Raw, SUPPLY, true));
    EXPECT_FALSE(supply->RemoveCarriedObject(CollectableObjectType::Raw, SUPPLY, false));
    EXPECT_EQ(Supply(), 0);
}

TEST_F(SupplyStackTest, OtherCharactersMoveNoSupply) {
    // The type is changed before the carry, so both the pick-up and the drop are done as staff.
    character->Type = CharacterType::ShoppingStaff;
    ASSERT_TRUE(Carry(SUPPLY));
    controller->DropObject(CollectableObjectType::Raw, SUPPLY, 1, true);
    EXPECT_EQ(Supply(), 0);
    // Shows that a supply really was dropped; otherwise the zero balance could just mean that
    // nothing had moved.
    EXPECT_EQ(controller->GetDroppedObjectCount(CollectableObjectType::Raw), 1);
}

TEST_F(SupplyStackTest, ArmsRiseOnLandingAndDropHalfASecondAfterTheLastRemoval) {
    GameObject* skin = GameObject::Create("Skin", root->transform());
    auto* animator = skin->AddComponent<Animator>();
    animator->AddLayer("Arms");
    skin->AddComponent<CarrierAnimationController>();
    // Puts the body, and the carry point on it, beneath the object that holds the animator and the
    // arm controller.
    body->transform()->SetParent(skin->transform(), false);
    const int arms = animator->GetLayerIndex("Arms");

    ASSERT_TRUE(Carry(SUPPLY));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(arms), 1.0f);
    controller->DropObject(CollectableObjectType::Raw, SUPPLY, 1, true);
    // The two waits bracket the delay: 0.3 seconds after the removal the arms are still up, and at
    // 0.3 + 0.4 = 0.7 seconds they are down.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(arms), 1.0f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(arms), 0.0f);
}

// ---- layouts ----

TEST(SlotGridTest, ColumnsCentreOnTheFirstSlotRowsWrapIntoLayers) {
    SlotGrid g;
    // Unit steps along separate axes let an expected position be read directly as column, layer
    // and row.
    g.xStep = {1, 0, 0};
    g.zStep = {0, 0, 1};
    g.yStep = {0, 1, 0};
    struct Case {
        int x, z, index;
        Vec3 expected;
    };
    // The expected column is the index modulo the column count, less half that count rounded down:
    // three columns run -1, 0, 1 and two run -1, 0. Index 3 of a 3 by 2 grid wraps to the next
    // row, and index 6 starts the next layer because 3 * 2 slots are full.
    const Case cases[] = {
        {3, 2, 0, {-1, 0, 0}}, {3, 2, 1, {0, 0, 0}}, {3, 2, 2, {1, 0, 0}},  // row 0
        {3, 2, 3, {-1, 0, 1}},                                              // row 1
        {3, 2, 6, {-1, 1, 0}},                                              // layer 1
        {2, 7, 0, {-1, 0, 0}}, {2, 7, 1, {0, 0, 0}},                        // cart of two columns
        {0, 0, 4, {4, 0, 0}},                                               // zero capacities: one row
    };
    for (const Case& c : cases) {
        g.xCapacity = c.x;
        g.zCapacity = c.z;
        const Vec3 p = g.SlotPosition(c.index);
        EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, 1e-5f) << c.x << "x" << c.z << " slot " << c.index;
    }
}

TEST_F(MoneyPouchTest, BalesShareASlotByMoneyStackOnBack) {
    ConfigurationService::Mutable().MoneyStackOnBack = 5;
    ConfigurationService::Mutable().IsMoneyHorizontal = true;
    // The fixture's capacity of three would refuse the fourth bale, and the change of slot comes
    // only with the fifth.
    character->Capacities.BackCapacity = 10;
    pouch->slotXCapacity = 3;
    pouch->slotZCapacity = 2;
    pouch->firstSlotLocalPosition = {0, 0, 0};
    // Slots 0 and 1 differ only by this column step; with a zero step they would coincide and the
    // check would prove nothing.
    pouch->slotXOffset = {1, 0, 0};
    const Vec3 slot0 = pouch->GetSlotPosition(0, false, 0);
    const Vec3 slot1 = pouch->GetSlotPosition(1, false, 0);
    for (int bale = 1; bale <= 5; ++bale) {
        ASSERT_TRUE(Carry(BALE));
        const Vec3 target = pouch->GetTargetPosition(false);
        // The slot is the bale count divided by 5, rounded down: 1 to 4 bales give slot 0 and 5
        // bales give slot 1.
        EXPECT_EQ(target, bale < 5 ? slot0 : slot1) << "bale " << bale;
    }
    EXPECT_EQ(pouch->GetTargetRotation(false), Vec3(0, -90, 0));
}

TEST_F(CarryTest, LineStacksPutTheNewItemInSlotCountMinusOne) {
    character->Capacities.BackCapacity = 5;
    auto* back = AddPoint<BackCarryPoint>(CarryPointType::Back, "Back");
    back->firstSlotLocalPosition = {0, 0.5f, 0};
    back->slotOffset = {0, 0.2f, 0};
    std::vector<CollectableObject> bales;
    for (int i = 0; i < 3; ++i) {
        bales.push_back(Item(BALE));
        ASSERT_TRUE(controller->CarryObject(bales.back(), 0.0f));
    }
    for (int i = 0; i < 3; ++i) {
        const Vec3 p = bales[static_cast<std::size_t>(i)].ActiveGameObject->transform()->LocalPosition();
        // The first item sits in slot 0, so the three heights are 0.5, 0.7 and 0.9.
        EXPECT_NEAR(p.y, 0.5f + 0.2f * static_cast<float>(i), 1e-5f);
    }
    // The next slot uses the count itself, 3, without taking one off: 0.5 + 3 * 0.2 = 1.1.
    EXPECT_NEAR(back->GetNextSlotPosition(false).y, 1.1f, 1e-5f);
}

TEST_F(CarryTest, CartTargetsStartAtSlotOne) {
    auto* cart = AddPoint<ShoppingCartCarryPoint>(CarryPointType::Back, "Cart");
    cart->slotXCapacity = 2;
    cart->slotZCapacity = 7;
    cart->slotXOffset = {1, 0, 0};
    ASSERT_TRUE(Carry(BALE));
    // One bale is held and the target is slot 1, so the cart uses the plain count where the line
    // stacks use the count minus one.
    EXPECT_EQ(cart->GetTargetPosition(false), cart->GetSlotPosition(1, false, 0));
}

TEST_F(CarryTest, HandsFanByAConstantStepAndElbowsAlternateSides) {
    character->Capacities.HandsCapacity = 5;
    character->Capacities.ElbowsCapacity = 10;
    auto* hands = AddPoint<HandCarryPoint>(CarryPointType::Hands, "Hands");
    auto* leftElbow = AddPoint<ElbowCarryPoint>(CarryPointType::LeftElbow, "LeftElbow");
    AddPoint<ElbowCarryPoint>(CarryPointType::RightElbow, "RightElbow");

    const float handX[] = {-20, 0, 20};
    for (float x : handX) {
        CollectableObject item = Item(GLOVE);
        ASSERT_TRUE(controller->CarryObject(item, 0.0f));
        const Quat expected = math::Euler(x, -90, -160);
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::fabs(glm::dot(item.ActiveGameObject->transform()->LocalRotation(), expected)), 1.0f,
                    1e-4f)
            << "hand item at " << x;
    }
    // The fan is numbered from 1, so this is the angle of the first item.
    EXPECT_EQ(hands->FanRotation(1).x, -20.0f);

    // Rotations of successive items on one elbow, as the point computes them.
    const float elbowX[] = {-170, -130, -210, -90, -250};
    for (float x : elbowX) {
        // Read before the item is added, this is the angle the coming item will get.
        EXPECT_FLOAT_EQ(leftElbow->GetTargetRotation(false).x, x);
        CollectableObject item = Item(SHIRT);
        // Adding to the left elbow directly keeps all five shirts on one point; a carry through
        // the controller has two elbows to choose from.
        ASSERT_TRUE(leftElbow->AddCarriedObject(item));
        leftElbow->AdjustCarriedObject(item, Vec3(0.0f));
        const Quat expected = math::Euler(x, 70, -20);
        EXPECT_NEAR(std::fabs(glm::dot(item.ActiveGameObject->transform()->LocalRotation(), expected)), 1.0f,
                    1e-4f)
            << "elbow item at " << x;
    }
}

// ---- arms ----

TEST_F(CarryTest, ArmLayersMoveOnlyWhenTheyChangeAndIgnoreOtherTypes) {
    GameObject* skin = GameObject::Create("Skin");
    auto* animator = skin->AddComponent<Animator>();
    const int leftArm = animator->AddLayer("LeftArm");
    const int arms = animator->AddLayer("Arms");
    auto* carrier = skin->AddComponent<CarrierAnimationController>();

    carrier->ChangeArmState(CarryPointType::LeftHand, true);
    // Hand and elbow of one side share a single arm layer, so raising the left hand also reports
    // the left elbow as raised.
    EXPECT_TRUE(carrier->GetArmState(CarryPointType::LeftElbow));
    EXPECT_FALSE(carrier->GetArmState(CarryPointType::RightHand));  // no layer: ignored
    carrier->ChangeArmState(CarryPointType::Back, false);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(leftArm), 1.0f);

    // A value that counts as raised but is not exactly 1 reveals a needless write, which would
    // turn it into 1.
    animator->SetLayerWeight(arms, 0.97f);
    carrier->ChangeArmsState(CarryPointType::Hands, true);  // already up
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(arms), 0.97f);
    carrier->ChangeArmsState(CarryPointType::Back, false);  // not an arms group
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(arms), 0.97f);
    // Hands and elbows share the Arms layer, so lowering the elbows also lowers what the hands had
    // raised.
    carrier->ChangeArmsState(CarryPointType::Elbows, false);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(arms), 0.0f);
    EXPECT_FALSE(carrier->IsArmsUp());
    carrier->ChangeArmsState(true);  // no UpperBody layer
    EXPECT_FALSE(carrier->IsArmsUp());
}

TEST_F(CarryTest, ElbowArmRisesOnLandingAndFallsWhenThePointEmpties) {
    GameObject* skin = GameObject::Create("Skin", root->transform());
    auto* animator = skin->AddComponent<Animator>();
    const int rightArm = animator->AddLayer("RightArm");
    skin->AddComponent<CarrierAnimationController>();
    body->transform()->SetParent(skin->transform(), false);
    auto* right = AddPoint<ElbowCarryPoint>(CarryPointType::RightElbow, "RightElbow");
    ASSERT_TRUE(Carry(SHIRT));
    EXPECT_EQ(right->Count(), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(rightArm), 1.0f);
    controller->DropObject(CollectableObjectType::Products, SHIRT, 1, true);
    // The elbow's arm falls within the drop call itself, without the half second delay of the
    // supply stack.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(rightArm), 0.0f);
}

}  // namespace
}  // namespace tt::test
