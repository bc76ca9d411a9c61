// GameConfigurations: the shared tuning asset ("Configurations/
// GameConfigurations"), read through ConfigurationService. Fields keep the
// asset's declaration order; a field the asset leaves out keeps the default
// here. Plain data; read from any phase.
#pragma once
#include <string>
#include <vector>

#include "core/boost_block.h"
#include "core/data_provider_type.h"
#include "core/pool_type.h"
#include "core/presentation_types.h"
#include "engine/ease.h"
#include "engine/reflector.h"

namespace tt {

// An expansion tile whose purchase is reported to session recording.
struct SmartLookTile {
    int TileId = 0;
    std::string EventName;
    void Reflect(Reflector& r) {
        r.Field("TileId", TileId);
        r.Field("EventName", EventName);
    }
};

struct GameConfigurations {
    bool IsMoneyHorizontal = true;
    float CollectMoneyAnimDuration = 0.125f;
    int CollectMoneyXSlotCapacity = 3;
    int CollectMoneyZSlotCapacity = 7;
    float AnimJumpPower = 2.5f;
    Ease TileUnlockAnimEase = Ease::OutQuad;
    int XDimension = 6, YDimension = 18, ZDimension = 6;
    int MoneyAnimCount = 0;
    int MoneyStackOnBack = 3;
    float WaitBeforePayDelay = 3.0f;
    DataProviderType DataProvider = DataProviderType::PlayerPref;
    float NewItemUnlockedTextHideDelay = 10.0f;
    float TileUIEnlargeRatio = 0.1f, TileUIEnlargeTime = 0.1f;
    float UIEnlargeRatio = 0.1f, UIEnlargeTime = 0.1f;
    std::vector<PoolType> CustomerPoolTypes;
    float CustomerSpawnPeriod = 5.0f;
    int CustomerCountRatio = 75;
    std::vector<SmartLookTile> UnlockTiles;
    bool CheckTutorial = true;
    int TileVisualOffset = 2;
    std::vector<TypedBoostBlock> EnemyBoosts;
    CameraType IngameCameraType = CameraType::InGameCamera;
    int RequiredRollCount = 5;
    float goToTablePercentage = 0.0f;
    float GoToVendingMachinePercentage = 0.0f;
    int OLMoneyPerPeriodPerManifact = 1;
    int OLMaxMoneyPerManifact = 50;
    int OLMoneyPeriodMinute = 5;
    bool HideHealthBars = false;
    bool Facebook = false, Vostrane = false, GameAnalytics = false, FirebaseAnalytics = false;
    std::string discordInviteLink;
    int MoneyPerOneBale = 0;
    float PitchAccelaration = 0.01f;
    int SoundPerMoney = 1;
    int maxProductCount = 0;
    int oneProductPercentage = 0;
    int CollectProductXSlotCapacity = 3;
    int CollectProductZSlotCapacity = 7;

    void Reflect(Reflector& r);
};

}  // namespace tt
