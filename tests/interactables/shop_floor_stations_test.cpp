// The goods stations on the real first floor: the ticket machine prints onto
// its table and the player carries tickets from it to a shirt shelf.
#include <gtest/gtest.h>

#include "carry/carry_controller.h"
#include "core/floor_fixture.h"
#include "engine/scene_manager.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/manifacturer_interactable.h"

namespace tt::test {
namespace {

using ShopFloorStationsTest = FloorTest;

TEST_F(ShopFloorStationsTest, TicketsGoFromTheMachinesTableToAShelfByHand) {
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

}  // namespace
}  // namespace tt::test
