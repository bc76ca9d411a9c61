// The supply desk on the real first floor. Without a supply panel the desk
// stays closed: no fill bar over the player, no interaction loaded, and one
// line about it instead of one per loop. Given a supply panel, the very same
// desk opens it once while the player stays.
#include "interactables/supply_station_interactable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "characters/joystick_brain.h"
#include "core/floor_fixture.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "interactables/fill_bar_controller.h"
#include "temp_dir.h"
#include "ui/base_panel.h"
#include "ui/panel_manager.h"

namespace tt {

// Stands in for the supply panel a later build of the game adds.
class DeskTestPanel : public BasePanel {
public:
    TT_COMPONENT(DeskTestPanel)
    void ShowPanel(PanelData* data) override {
        ++Shows;
        BasePanel::ShowPanel(data);
    }
    int Shows = 0;
};
TT_REGISTER_COMPONENT(DeskTestPanel)

namespace test {
namespace {

constexpr const char* DESK_ID = "1D_shop_supplydesk1";
// Past the tutorial, with the supply desk's tile (and those before it) bought.
constexpr const char* PAST_TUTORIAL = R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}})";

class SupplyDeskTest : public FloorTest {
protected:
    struct Stay {
        int framesWithBar = 0;
        int framesLoaded = 0;
    };
    // Puts the player in the desk's area and keeps her there.
    Stay StayAtDesk(GameObject* player, SupplyStationInteractable* desk, int frames) {
        auto* bar = player->GetComponentInChildren<FillBarController>(true);
        auto* interactor = player->GetComponent<JoystickBrain>();
        EXPECT_NE(bar, nullptr);
        player->transform()->SetPosition(desk->ReferenceTransform()->Position());
        Stay stay;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (bar && bar->activeInteractable() == desk) ++stay.framesWithBar;
            if (interactor && desk->IsLoadedFor(interactor)) ++stay.framesLoaded;
        }
        return stay;
    }
    static int LinesMentioning(const char* what) {
        int n = 0;
        for (const LogLine& line : Log::Lines())
            if (line.text.find(what) != std::string::npos) ++n;
        return n;
    }
    // Every line mentioning `what`, with how often it was written.
    static std::map<std::string, int> RepeatsOf(const char* what) {
        std::map<std::string, int> seen;
        for (const LogLine& line : Log::Lines())
            if (line.text.find(what) != std::string::npos) ++seen[std::string(line.text)];
        return seen;
    }
};

// The real content with the supply panel's blueprint taken away.
class SupplyDeskWithoutPanelTest : public SupplyDeskTest {
protected:
    SupplyDeskWithoutPanelTest() {
        std::filesystem::copy(std::string(TT_ASSET_DIR) + "/Resources", root / "Resources",
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(root / "Resources/Panels/SupplyPanel.json");
        Resources::SetAssetRoot(root.Str());
    }
    ~SupplyDeskWithoutPanelTest() override { Resources::SetAssetRoot(TT_ASSET_DIR); }
    TempDir root;
};

TEST_F(SupplyDeskWithoutPanelTest, WithoutASupplyPanelTheDeskStaysClosedAndSaysSoOnce) {
    StoreSave(PAST_TUTORIAL);
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* desk = Station<SupplyStationInteractable>(DESK_ID);
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(desk->IsAvailable());
    const Stay stay = StayAtDesk(player, desk, 8 * 60);
    EXPECT_EQ(stay.framesWithBar, 0) << "no fill bar that leads nowhere";
    EXPECT_EQ(stay.framesLoaded, 0);
    const std::map<std::string, int> missing = RepeatsOf("Panels/SupplyPanel");
    EXPECT_FALSE(missing.empty()) << "the missing panel is reported";
    for (const auto& [text, times] : missing) EXPECT_EQ(times, 1) << text;
    EXPECT_EQ(LinesMentioning("the desk stays closed"), 1);
    EXPECT_FALSE(PanelManager::Instance()->IsPanelShowed(PopupType::SupplyPanel, false));
}

class SupplyDeskWithPanelTest : public SupplyDeskTest {
protected:
    SupplyDeskWithPanelTest() {
        std::filesystem::copy(std::string(TT_ASSET_DIR) + "/Resources", root / "Resources",
                              std::filesystem::copy_options::recursive);
        root.Write("Resources/Panels/SupplyPanel.json", R"({ "components": [
            { "type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0] },
            { "type": "DeskTestPanel", "AnimationType": "None" } ] })");
        Resources::SetAssetRoot(root.Str());
    }
    ~SupplyDeskWithPanelTest() override { Resources::SetAssetRoot(TT_ASSET_DIR); }
    TempDir root;
};

TEST_F(SupplyDeskWithPanelTest, TheSameDeskOpensThePanelOnceWhileThePlayerStays) {
    StoreSave(PAST_TUTORIAL);
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* desk = Station<SupplyStationInteractable>(DESK_ID);
    ASSERT_NE(desk, nullptr);
    const Stay stay = StayAtDesk(player, desk, 5 * 60);
    EXPECT_GT(stay.framesWithBar, 0) << "the fill bar runs before the panel opens";
    PanelManager* panels = PanelManager::Instance();
    ASSERT_TRUE(panels->IsPanelShowed(PopupType::SupplyPanel, true));
    auto* panel = dynamic_cast<DeskTestPanel*>(panels->GetPopup(PopupType::SupplyPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Shows, 1) << "shown once while it stays open";
    EXPECT_EQ(LinesMentioning("SupplyPanel"), 0);
}

}  // namespace
}  // namespace test
}  // namespace tt
