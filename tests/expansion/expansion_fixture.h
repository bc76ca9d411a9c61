// Fixture for expansion tiles on the real first floor: the real player with
// her money pouch, and tiles built in code on an empty stretch of floor
// (price sign, fill bar, locked and unlocked parts, optional cutter), so the
// real brain loads them as she stands at the sign.
#pragma once
#include <fmt/format.h>

#include <string>

#include "core/floor_fixture.h"
#include "core/interactable_save_service.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/nav_cutter.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "expansion/expend_manager.h"
#include "expansion/interaction_expendable.h"
#include "expansion/tile_expendable.h"

namespace tt::test {

class ExpansionTest : public FloorTest {
protected:
    // An empty stretch of the first floor, clear of every station.
    static constexpr float SPOT_X = 0.0f;
    static constexpr float SPOT_Z = 6.5f;

    // Boots the floor with the tutorial done and this many coins (bales of baleValue on her back).
    GameObject* BootWithCoins(int coins, int baleValue = 10, const char* extraSaveKeys = "") {
        StoreSave(fmt::format(R"({{"Currency":{{"Coin":{}}},"Unlock":{{"TutorialStep":[0,1,2,3,4]}}{}}})",
                              coins, extraSaveKeys)
                      .c_str());
        ConfigurationService::Mutable().MoneyPerOneBale = baleValue;
        player = Boot();
        return player;
    }

    struct TileSetup {
        std::string id = "test_tile";
        int tileId = 50;
        int price = 100;
        Vec3 at{SPOT_X, 0.0f, SPOT_Z};
        bool withAd = false;
        bool withCutter = false;
        bool beacon = true;
    };

    // Built inactive, so every authored field is in place when it initialises.
    template <class T = TileExpendable>
    T* MakeTile(const TileSetup& setup) {
        GameObject* go = GameObject::Create(setup.id);
        go->SetActive(false);
        go->transform()->SetPosition(setup.at);
        GameObject* locked = GameObject::Create("Locked", go->transform());
        GameObject* sign = GameObject::Create("Sign", locked->transform());
        GameObject* fill = GameObject::Create("Fill", sign->transform());
        GameObject* unlocked = GameObject::Create("Unlocked", go->transform());
        auto* tile = go->AddComponent<T>();
        tile->InteractionId = setup.id;
        tile->Id = setup.tileId;
        tile->cost = setup.price;
        tile->unlocksWithAd = setup.withAd;
        tile->lockedPart = locked;
        tile->unlockedPart = unlocked;
        tile->CostUI = sign;
        tile->costText = sign->AddComponent<Text>();
        tile->payFillBar = fill->AddComponent<Image>();
        tile->interactionArea = sign->transform();
        data.isUseBeacon = setup.beacon;
        data.InteractionRange = 1.0f;
        tile->SetInteractionData(&data);
        if (setup.withCutter) {
            auto* cutter = go->AddComponent<NavCutter>();
            cutter->Center = Vec3(0.0f, 0.0f, 2.0f);
            cutter->Size = Vec3(2.0f, 1.0f, 2.0f);
        }
        go->SetActive(true);
        return tile;
    }

    void StandAt(Expendable* tile) {
        player->transform()->SetPosition(tile->CostUI->transform()->Position());
    }
    void WalkAway() { player->transform()->SetPosition(Vec3(SPOT_X, 0.0f, -3.0f)); }
    static int Coins() { return ExchangeService::GetValue(CurrencyType::Coin, 0); }
    std::string Record(const std::string& id) {
        InteractableSaveService::Instance()->RefreshAll();
        const std::string* text = DataService::GetData().Interactions->Find(id);
        return text ? *text : std::string();
    }

public:
    void RunSeconds(float s) { Seconds(s); }

protected:
    GameObject* player = nullptr;
    InteractionData data;
};

}  // namespace tt::test
