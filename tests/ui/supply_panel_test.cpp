// The supply desk's real panel on the real first floor: the desk opens it,
// its rows show live stock and prices from the first frame, a fill takes
// its price through the player's money path (bales off her back first, all
// or nothing), a full colour is refused and costs nothing, and the rows
// follow the stock only while the panel is up, subscribed once per showing.
#include "ui/supply_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "interactables/money_corner_fixture.h"
#include "interactables/supply_station_interactable.h"
#include "ui/panel_manager.h"
#include "ui/supply_tab.h"

namespace tt::test {
namespace {

constexpr const char* DESK_ID = "1D_shop_supplydesk1";

class SupplyPanelTest : public MoneyCornerTest {
protected:
    // The panel as the desk opens it for the player standing there.
    SupplyPanel* OpenAtTheDesk() {
        auto* desk = Station<SupplyStationInteractable>(DESK_ID);
        EXPECT_NE(desk, nullptr);
        if (!desk) return nullptr;
        StandAt(desk);
        Seconds(3.0f);
        return dynamic_cast<SupplyPanel*>(PanelManager::Instance()->GetPopup(PopupType::SupplyPanel));
    }
    static SupplyTab* Row(SupplyPanel* panel, SupplyType type) {
        for (const Ref<SupplyTab>& r : panel->Rows())
            if (r && r->SupplyType() == type) return r.Get();
        return nullptr;
    }
    int Loose() { return Coins() - BalesOnBack() * 10; }
};

TEST_F(SupplyPanelTest, FillsPayBalesFirstAndAFullColourCostsNothing) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    SupplyPanel* panel = OpenAtTheDesk();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PanelManager::Instance()->IsPanelShowed(PopupType::SupplyPanel, true));
    ASSERT_EQ(panel->Rows().size(), 4u);
    SupplyTab* red = Row(panel, SupplyType::RedRoll);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->nameText->text(), "Red Fabric");
    EXPECT_EQ(red->quantityText->text(), "10/40");
    EXPECT_EQ(red->costText->text(), "FREE");

    struct Step {
        bool filled;
        int stock, coins, bales, loose;
        const char* cost;
    } steps[] = {
        {true, 20, 257, 25, 7, "$20"},  // the free fill
        {true, 30, 237, 23, 7, "$20"},  // two bales leave her back
        {true, 40, 217, 21, 7, "$20"},
        {false, 40, 217, 21, 7, "$20"},  // full: refused, nothing taken
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.stock);
        EXPECT_EQ(red->Fill(), s.filled);
        EXPECT_EQ(SupplyManager::GetStock(SupplyType::RedRoll), s.stock);
        EXPECT_EQ(Coins(), s.coins);
        EXPECT_EQ(BalesOnBack(), s.bales);
        EXPECT_EQ(Loose(), s.loose) << "bales stay the visible part of the balance";
        EXPECT_EQ(red->quantityText->text(), std::to_string(s.stock) + "/40");
        EXPECT_EQ(red->costText->text(), s.cost);
    }
}

TEST_F(SupplyPanelTest, AFillSheCannotPayChangesNothing) {
    StoreSave(R"({"Currency":{"Coin":15},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}})");
    ASSERT_NE(Boot(), nullptr);
    SupplyPanel* panel = OpenAtTheDesk();
    ASSERT_NE(panel, nullptr);
    SupplyTab* blue = Row(panel, SupplyType::BlueRoll);
    ASSERT_NE(blue, nullptr);
    ASSERT_TRUE(blue->Fill()) << "the free fill";
    ASSERT_EQ(SupplyManager::GetStock(SupplyType::BlueRoll), 20);
    EXPECT_FALSE(blue->Fill()) << "20 coins asked, 15 held";
    EXPECT_EQ(SupplyManager::GetStock(SupplyType::BlueRoll), 20);
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(BalesOnBack(), 1);
}

TEST_F(SupplyPanelTest, RowsFollowTheStockOnlyWhileShownAndSubscribeOncePerShowing) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    PanelManager* panels = PanelManager::Instance();
    const std::size_t perColour = SupplyManager::OnSupplyChanged(SupplyType::GreenRoll).ListenerCount();
    const std::size_t any = SupplyManager::OnAnySupplyChanged().ListenerCount();
    auto* panel = dynamic_cast<SupplyPanel*>(panels->Show(PopupType::SupplyPanel, nullptr));
    ASSERT_NE(panel, nullptr);
    panels->Show(PopupType::SupplyPanel, nullptr);  // shown again while up
    EXPECT_EQ(SupplyManager::OnSupplyChanged(SupplyType::GreenRoll).ListenerCount(), perColour + 1);
    EXPECT_EQ(SupplyManager::OnAnySupplyChanged().ListenerCount(), any + 4);
    SupplyTab* green = Row(panel, SupplyType::GreenRoll);
    ASSERT_NE(green, nullptr);
    SupplyManager::FillSupplyStock(SupplyType::GreenRoll, 7);
    EXPECT_EQ(green->quantityText->text(), "7/40");

    panels->Hide(PopupType::SupplyPanel);
    EXPECT_EQ(SupplyManager::OnSupplyChanged(SupplyType::GreenRoll).ListenerCount(), perColour);
    EXPECT_EQ(SupplyManager::OnAnySupplyChanged().ListenerCount(), any);
    SupplyManager::RequestSupply(SupplyType::GreenRoll, 2);
    EXPECT_EQ(green->quantityText->text(), "7/40") << "hidden: it no longer follows";
    panels->Show(PopupType::SupplyPanel, nullptr);
    EXPECT_EQ(green->quantityText->text(), "5/40") << "and is live again when shown";
}

}  // namespace
}  // namespace tt::test
