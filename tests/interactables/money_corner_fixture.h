// Fixture for the money corner of the real first floor: the ATM, its bonus
// spot and the tip box, the player moved onto a station's spot, the coins
// and bales she holds, the station records in the saved game, and a whole
// run of the game in its own World (start, play, quit) for restarts.
#pragma once
#include <string>

#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "core/configuration_service.h"
#include "core/data_service.h"
#include "core/floor_fixture.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/transform.h"
#include "interactables/atm_interactable.h"
#include "interactables/atm_panel_interactable.h"
#include "interactables/supply_manager.h"
#include "interactables/tip_box_interactable.h"
#include "support/store_boot.h"

namespace tt::test {

inline constexpr const char* ATM_ID = "1D_shop_atm1";
inline constexpr const char* ATM_PANEL_ID = "1D_shop_atmpanel1";
inline constexpr const char* TIP_BOX_ID = "1D_shop_tipbox1";
// Past the tutorial with 257 coins (25 bales on her back, 7 loose).
inline constexpr const char* PAST_TUTORIAL_257 =
    R"({"Currency":{"Coin":257},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]}})";

class MoneyCornerTest : public FloorTest {
protected:
    ATMInteractable* Atm() { return Station<ATMInteractable>(ATM_ID); }
    ATMPanelInteractable* AtmSpot() { return Station<ATMPanelInteractable>(ATM_PANEL_ID); }
    TipBoxInteractable* TipBox() { return Station<TipBoxInteractable>(TIP_BOX_ID); }
    JoystickBrain* Player() { return FindObjectOfType<JoystickBrain>(); }
    static int Coins() { return ExchangeService::GetValue(CurrencyType::Coin); }
    int BalesOnBack() {
        JoystickBrain* p = Player();
        return p ? p->carryController()->GetCountByCarryPointType(CarryPointType::Back) : -1;
    }
    // Stands the player on the station's spot (she stays there: nobody steers).
    void StandAt(Interactable* station) {
        Player()->transform()->SetPosition(station->ReferenceTransform()->Position());
    }
    // Somewhere no station reaches (the middle of the entrance).
    void StandAway() { Player()->transform()->SetPosition(Vec3(0.0f, 0.0f, -6.5f)); }
    static std::string Record(const char* id) {
        const std::string* text = DataService::GetData().Interactions->Find(id);
        return text ? *text : std::string("<none>");
    }
    static int LinesMentioning(const std::string& what) {
        int n = 0;
        for (const LogLine& line : Log::Lines())
            if (line.text.find(what) != std::string::npos) ++n;
        return n;
    }
    // One run of the game as its own process: started from the saved game in
    // the store, `play` run once it has loaded, then quit (which writes the save).
    template <class F>
    void RunProcess(F&& play) {
        World process;
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        SupplyManager::ResetForTests();
        BootStore(process);
        play(process);
        process.App().DeliverNow(AppEventKind::Quit);
    }
};

}  // namespace tt::test
