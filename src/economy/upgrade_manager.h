// UpgradeManager: the staff upgrades bought with coins (saved as the
// Collectable map "Upgrade": id -> purchases) and the temporary upgrades that
// extra workers, the upgrade panel and frenzies grant (memory only). Every
// upgradable character value is read through GetUpgradedValue. Persistent
// manager (Singleton); loads on first use; main thread, any frame phase.
#pragma once
#include <map>
#include <vector>

#include "core/character_types.h"
#include "core/ordered_map.h"
#include "core/pool_type.h"
#include "core/singleton.h"
#include "core/station_types.h"
#include "economy/upgrade_item.h"
#include "engine/event.h"
#include "engine/log_once.h"
#include "engine/object.h"

namespace tt {

class ICharacterController;
class IStaffRoster;

struct TimedUpgradeData {
    int UpgradeId = 0;
    Ref<ICharacterController> CharacterController;  // none: every character of the item's PoolType
    bool HasCharacter = false;                      // tells "none" from "destroyed since"
    int UpgradeLevel = 0;
    float EndTime = 0.0f;  // game seconds
};

class UpgradeManager : public Singleton<UpgradeManager> {
public:
    TT_SINGLETON(UpgradeManager)
    static constexpr const char* REMOTE_KEY = "Upgrades";
    static constexpr float SHOW_WITH_CAM_WAIT_SECONDS = 3.0f;
    static constexpr const char* ANALYTICS_EVENT = "UpgradeStaff";

    // Buys one level of an upgrade: the price is taken from the player (bales
    // from her back first, then loose coin), then the level is recorded and
    // saved, reported to analytics and one upgraded worker is shown with the
    // camera. When the whole price cannot be taken, the id is unknown or the
    // upgrade is at its last level, nothing changes and the answer is false.
    // A price of 0 or less is free.
    bool Upgrade(int upgradeId, int price);
    // factor x value + sum over bought and live timed upgrades of this value and kind.
    float GetUpgradedValue(ICharacterController* characterController, PoolType poolType,
                           CharacterDataType dataType, float value);

    void AddUpgradeToCharacter(ICharacterController* characterController, int upgradeId, int upgradeLevel,
                               float cooldownSeconds);
    void AddTimedUpgrade(int upgradeId, int upgradeLevel, float cooldownSeconds);
    void RemoveUpgradeToCharacter(ICharacterController* characterController);
    bool HasTimedUpgrade(ICharacterController* characterController);

    // The next price of each upgrade of the active level (optionally of one area).
    std::vector<std::pair<const UpgradeItem*, UpgradePrices>> GetUpgradePrices();
    std::vector<std::pair<const UpgradeItem*, UpgradePrices>> GetUpgradePricesByStationType(StationType type);

    const UpgradeItem* GetUpgradeItemById(int upgradeId);
    // Price of the next purchase; callers check CheckCanUpgrade first (out of range: error, zero prices).
    UpgradePrices GetPrice(const UpgradeItem& item);
    UpgradePrices GetPrice(int itemId, int itemLevel);
    UpgradePrices GetPriceById(int upgradeId);
    // Purchases + 1: the level shown to the player.
    int GetUpgradeLevel(int upgradeId);
    bool CheckCanUpgrade(const UpgradeItem& item);
    // The lowest plain next price among the active level's upgrades of that
    // area that can still be bought; -1 when there is none. Allocates nothing
    // once the level's list is cached.
    int CheapestUpgradePrice(StationType type);

    bool HasAnyStaffUnBuffByType(CharacterType type);
    int GetBoostedStaffCountWCharacterType(CharacterType type);

    // The workers the two staff queries count; null = none.
    void SetStaffRoster(IStaffRoster* roster) { staffRoster = roster; }

    const OrderedMap<int, int>& Purchases() {
        Load();
        return upgradeDatas;
    }
    const std::vector<TimedUpgradeData>& TimedUpgrades() const { return timedUpgrades; }

    // (item, purchases after this one, price paid): raised once the purchase is paid and saved.
    Event<const UpgradeItem&, int, int> OnUpgraded;
    // A character was upgraded (bought level or personal boost): the camera
    // manager shows it for the given seconds.
    Event<ICharacterController*, float> OnShowCharacter;

    // Remote prices for one item are taken only when present, non-empty and
    // none negative; answers whether they were taken.
    static bool ApplyRemotePrices(UpgradeItem& item, const UpgradeRemoteItem& remote);

    std::map<int, UpgradeItem*> UpgradeDictionary;

private:
    void Load();
    void LoadData();
    void SaveData();
    const std::map<int, UpgradeItem*>& GetUpgradesPerLevel();
    int ActiveLevelId();
    int Purchased(int id) const;
    void ShowUpgradedWorker(const UpgradeItem& item);
    static bool Matches(const TimedUpgradeData& t, const UpgradeItem& item, ICharacterController* cc,
                        PoolType poolType);

    UpgradeCollection* collection = nullptr;
    std::map<int, std::map<int, UpgradeItem*>> upgradesPerLevelDict;
    OrderedMap<int, int> upgradeDatas;
    std::vector<TimedUpgradeData> timedUpgrades;
    std::vector<CharacterType> expiredBuffs;  // reused: reads stay allocation-free
    IStaffRoster* staffRoster = nullptr;
    LogOnce cannotAfford;  // a buyer may retry every frame while short of coins
    LogOnce maxedOut;
    bool isLoaded = false;
};

}  // namespace tt
