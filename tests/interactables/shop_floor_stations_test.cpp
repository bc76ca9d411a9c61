// The goods stations on the real first floor: the ticket machine prints onto
// its table and the player carries tickets from it to a shirt shelf; the
// sewing machine turns a roll into trousers with her real data, and she
// takes them from the tray to the trousers shelf.
#include <gtest/gtest.h>

#include <cmath>

#include "carry/carry_controller.h"
#include "characters/basic_character_controller.h"
#include "core/floor_fixture.h"
#include "engine/scene_manager.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/manifacturer_interactable.h"

namespace tt::test {
namespace {

using ShopFloorStationsTest = FloorTest;

TEST_F(ShopFloorStationsTest, TicketsGoFromTheMachinesTableToAShelfByHand) {
    // The ticket machine's tile is bought, and so are the sewing line's and the supply desk's.
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}})");
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    ContainerInteractable* table = Station("TicketMachine1");
    ContainerInteractable* shelf = Station("1D_shop_shirtshelf1");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(shelf, nullptr);
    ASSERT_NE(Station<ManifacturerInteractable>("1D_shop_sewing1"), nullptr);
    ASSERT_NE(Station<Interactable>("1D_shop_supplydesk1"), nullptr);
    Seconds(7.0f);
    EXPECT_GE(table->ownedItemAmount, 2) << "one ticket every 3 s";

    auto* carry = player->GetComponent<CarryController>();
    const Vec3 atTable = table->transform()->Position() + Vec3(0, 0, 0.9f);
    player->transform()->SetPosition(atTable);
    Seconds(3.0f);
    const int inHands = carry->GetCountByCarryPointType(CarryPointType::Hands);
    EXPECT_GE(inHands, 1);

    const int before = shelf->ownedItemAmount;
    player->transform()->SetPosition(shelf->transform()->Position() + Vec3(0.9f, 0, 0));
    Seconds(4.0f);
    EXPECT_EQ(shelf->ownedItemAmount, std::min(before + inHands, shelf->GetCapacity()));
    EXPECT_EQ(carry->GetCountByCarryPointType(CarryPointType::Hands), 0);
}

TEST_F(ShopFloorStationsTest, ARollIsSewnIntoTrousersThatSheShelvesByHand) {
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,6]}})");  // the sewing line is bought
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* machine = Station<ManifacturerInteractable>("1D_shop_sewing1");
    ContainerInteractable* rolls = Station("1D_shop_sewing1_raw");
    ContainerInteractable* tray = Station("1D_shop_sewing1_product");
    ContainerInteractable* shelf = Station("1D_shop_trousershelf1");
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(rolls, nullptr);
    ASSERT_NE(tray, nullptr);
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(rolls->ownedItemAmount, 1) << "a new game starts with one roll by the machine";
    const MatColorGroup rollColor = rolls->objectDatas.back().ObjectMat.matColorGroup;
    auto* her = player->GetComponent<BasicCharacterController>();
    ASSERT_NE(her, nullptr);
    const float perRoll = her->GetCharacterValue<float>(CharacterDataType::InteractionCount);
    ASSERT_GT(perRoll, 0.0f);
    const int made = std::min(static_cast<int>(std::ceil(perRoll)), tray->GetCapacity());

    // At the needle: the fill bar, then the roll goes in and the trousers come out.
    player->transform()->SetPosition(machine->transform()->Position() + Vec3(0, 0, -0.9f));
    Seconds(4.0f);
    EXPECT_EQ(rolls->ownedItemAmount, 0);
    EXPECT_EQ(tray->ownedItemAmount, made);
    EXPECT_EQ(machine->productsMade, made);

    auto* carry = player->GetComponent<CarryController>();
    player->transform()->SetPosition(tray->transform()->Position() + Vec3(0, -0.8f, -0.6f));
    Seconds(3.0f);
    EXPECT_EQ(tray->ownedItemAmount, 0);
    EXPECT_EQ(carry->GetCountByCarryPointType(CarryPointType::Hands), made);

    const int before = shelf->ownedItemAmount;
    player->transform()->SetPosition(shelf->transform()->Position() + Vec3(0.9f, 0, 0));
    Seconds(4.0f);
    EXPECT_EQ(shelf->ownedItemAmount, before + made);
    EXPECT_EQ(carry->GetCountByCarryPointType(CarryPointType::Hands), 0) << "her hands are free again";
    ASSERT_FALSE(shelf->objectDatas.empty());
    EXPECT_EQ(shelf->objectDatas.back().CollectableObjectId, 4);
    EXPECT_EQ(shelf->objectDatas.back().ObjectMat.matColorGroup, rollColor)
        << "the trousers keep the roll's colour";
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "character value"));
}

}  // namespace
}  // namespace tt::test
