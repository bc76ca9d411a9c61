// The till on the real first floor: the main till with its queue points,
// cashier spot and pickup mat, and a saved pile collected by the real player
// onto her back - the balance rises by the pile's worth exactly once.
#include <gtest/gtest.h>

#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "core/core_fixture.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/collect_money_interactable.h"
#include "interactables/interaction_manager.h"

namespace tt::test {
namespace {

class TillFloorTest : public CoreTest {
protected:
    void Boot() {
        SceneManager::LoadScene("Startup");
        Seconds(0.5f);
    }
};

TEST_F(TillFloorTest, SavedPileIsCollectedByThePlayerOnceThroughThePickupMat) {
    StoreSave(R"({"Currency":{"Coin":0},"Unlock":{"TutorialStep":[0,1,2,3,4]},
                  "Interactions":{"shop_registerdesk":"[{\"Id\":2,\"MatColorGroup\":0,\"MatType\":0},{\"Id\":2,\"MatColorGroup\":0,\"MatType\":0},{\"Id\":2,\"MatColorGroup\":0,\"MatType\":0}]"}})");
    Boot();
    // The ready-made money stack by the door is a till-like pile too: find the till by its id.
    auto* till = dynamic_cast<CashRegisterInteractable*>(
        InteractionManager::Instance()->GetInteractableById("shop_registerdesk"));
    ASSERT_NE(till, nullptr);
    EXPECT_EQ(till->InteractionId, "shop_registerdesk");
    EXPECT_TRUE(till->IsMainRegister);
    EXPECT_TRUE(till->isOfflineLoaded);
    EXPECT_GE(till->Slots().size(), 50u);
    EXPECT_NE(till->GetCashierWaitPos(), till->GetCustomerWaitPoint(1));
    ASSERT_EQ(till->ownedItemAmount, 3);

    auto* area = FindObjectOfType<CollectMoneyInteractable>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->cashRegister(), till);
    auto* player = FindObjectOfType<JoystickBrain>();
    ASSERT_NE(player, nullptr);
    const int before = ExchangeService::GetValue(CurrencyType::Coin);
    ASSERT_TRUE(area->LoadInteraction(player));
    Seconds(3.0f);
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin), before + 30);
    EXPECT_EQ(till->ownedItemAmount, 0);
    EXPECT_EQ(player->carryController()->GetCountByCarryPointType(CarryPointType::Back), 3);
}

}  // namespace
}  // namespace tt::test
