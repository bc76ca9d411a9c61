// Fixture for the HR desks and their panels on the real first floor: boots
// past the tutorial with chosen tiles open, workers hired and coins held,
// stands the real player at the shop's desk so it opens its panel, and puts
// a rewarded-advertisement front in place whose answers the test gives.
#pragma once
#include <fmt/format.h>

#include <string>
#include <vector>

#include "expansion/staff_station_fixture.h"
#include "interactables/ik_interactable.h"
#include "services/ad_manager.h"
#include "services/irewarded_ad_front.h"
#include "ui/panel_manager.h"

namespace tt::test {

// Keeps every request; the test answers them when it likes.
class HeldAdFront : public IRewardedAdFront {
public:
    struct Request {
        std::string placement;
        Action success, fail, error;
    };
    void ShowRewarded(std::string_view source, Action success, Action fail, Action error) override {
        requests.push_back({std::string(source), std::move(success), std::move(fail), std::move(error)});
    }
    std::vector<Request> requests;
};

class HRDeskTest : public StaffStationTest {
protected:
    static constexpr const char* HIRE_DESK_ID = "HireManager";
    static constexpr int MIA = 101, LEO = 102, ADA = 103, NOOR = 104;

    HRDeskTest() { AdManager::Install(&ads); }
    ~HRDeskTest() override { AdManager::Uninstall(&ads); }

    // tiles: the bought tile ids; hired: staff ids.
    GameObject* BootFloor(int coins, const std::string& tiles, const std::string& hired = "") {
        StoreSave(fmt::format(R"({{"Currency":{{"Coin":{}}},"Unlock":{{"TutorialStep":[0,1,2,3,4],)"
                              R"("ExpendTile":[{}],"Staff":[{}]}}}})",
                              coins, tiles, hired)
                      .c_str());
        ConfigurationService::Mutable().MoneyPerOneBale = 10;
        player = Boot();
        Seconds(1.0f);
        return player;
    }
    IKInteractable* HireDesk() { return Station<IKInteractable>(HIRE_DESK_ID); }
    void StandAtDesk(IKInteractable* desk) {
        player->transform()->SetPosition(desk->ReferenceTransform()->Position());
    }
    template <class P>
    P* Shown(PopupType type) {
        if (!PanelManager::Instance()->IsPanelShowed(type, true)) return nullptr;
        return dynamic_cast<P*>(PanelManager::Instance()->GetPopup(type));
    }

    HeldAdFront ads;
};

}  // namespace tt::test
