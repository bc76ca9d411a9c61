/*
 * Connects the tuning record to its asset. The registration ties the type to the asset path, and
 * Reflect pairs each asset name with the member that holds its value. The strings belong to the
 * asset's format: a member can be renamed freely, but a changed string no longer matches the
 * asset, and the member keeps its default.
 */
#include "core/game_configurations.h"

#include "engine/resources.h"

namespace tt {

// The path has the same text as ConfigurationService::PATH; change both together.
TT_REGISTER_ASSET(GameConfigurations, "Configurations/GameConfigurations");

void GameConfigurations::Reflect(Reflector& r) {
    r.Field("IsMoneyHorizontal", IsMoneyHorizontal);
    r.Field("CollectMoneyAnimDuration", CollectMoneyAnimDuration);
    r.Field("CollectMoneyXSlotCapacity", CollectMoneyXSlotCapacity);
    r.Field("CollectMoneyZSlotCapacity", CollectMoneyZSlotCapacity);
    r.Field("AnimJumpPower", AnimJumpPower);
    r.Field("TileUnlockAnimEase", TileUnlockAnimEase);
    r.Field("XDimension", XDimension);
    r.Field("YDimension", YDimension);
    r.Field("ZDimension", ZDimension);
    r.Field("MoneyAnimCount", MoneyAnimCount);
    r.Field("MoneyStackOnBack", MoneyStackOnBack);
    r.Field("WaitBeforePayDelay", WaitBeforePayDelay);
    // The one entry whose name differs from its member: a member called DataProviderType would
    // clash with the type used to declare it.
    r.Field("DataProviderType", DataProvider);
    r.Field("NewItemUnlockedTextHideDelay", NewItemUnlockedTextHideDelay);
    r.Field("TileUIEnlargeRatio", TileUIEnlargeRatio);
    r.Field("TileUIEnlargeTime", TileUIEnlargeTime);
    r.Field("UIEnlargeRatio", UIEnlargeRatio);
    r.Field("UIEnlargeTime", UIEnlargeTime);
    r.Field("CustomerPoolTypes", CustomerPoolTypes);
    r.Field("CustomerSpawnPeriod", CustomerSpawnPeriod);
    r.Field("CustomerCountRatio", CustomerCountRatio);
    // Each element is a SmartLookTile, which names its own fields in its own Reflect.
    r.Field("UnlockTiles", UnlockTiles);
    r.Field("CheckTutorial", CheckTutorial);
    r.Field("TileVisualOffset", TileVisualOffset);
    r.Field("EnemyBoosts", EnemyBoosts);
    r.Field("IngameCameraType", IngameCameraType);
    r.Field("RequiredRollCount", RequiredRollCount);
    // Starts with a lower-case letter, unlike the entry after it; keep each string spelled as in
    // the asset.
    r.Field("goToTablePercentage", goToTablePercentage);
    r.Field("GoToVendingMachinePercentage", GoToVendingMachinePercentage);
    r.Field("OLMoneyPerPeriodPerManifact", OLMoneyPerPeriodPerManifact);
    r.Field("OLMaxMoneyPerManifact", OLMaxMoneyPerManifact);
    r.Field("OLMoneyPeriodMinute", OLMoneyPeriodMinute);
    r.Field("HideHealthBars", HideHealthBars);
    r.Field("Facebook", Facebook);
    r.Field("Vostrane", Vostrane);
    r.Field("GameAnalytics", GameAnalytics);
    r.Field("FirebaseAnalytics", FirebaseAnalytics);
    r.Field("discordInviteLink", discordInviteLink);
    r.Field("MoneyPerOneBale", MoneyPerOneBale);
    r.Field("PitchAccelaration", PitchAccelaration);
    r.Field("SoundPerMoney", SoundPerMoney);
    r.Field("maxProductCount", maxProductCount);
    r.Field("oneProductPercentage", oneProductPercentage);
    r.Field("CollectProductXSlotCapacity", CollectProductXSlotCapacity);
    r.Field("CollectProductZSlotCapacity", CollectProductZSlotCapacity);
}

}  // namespace tt
