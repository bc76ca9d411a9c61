/*
 * Turns purchase counts and temporary boosts into the values and prices that callers read. Load
 * fills the item dictionary from the asset, lets remote prices replace authored ones and then
 * reads the saved counts; methods that need this data call it first, and only the first call does
 * the work. Bought counts are written back after a purchase, while timed boosts sit in a list that
 * GetUpgradedValue applies and prunes. Purchases take effect through the active level's items,
 * timed boosts through the whole dictionary.
 */
#include "economy/upgrade_manager.h"

#include <cmath>
#include <string>

#include "characters/icharacter_controller.h"
#include "core/autosave.h"
#include "core/data_service.h"
#include "core/event_service.h"
#include "core/level_manager.h"
#include "core/remote_config_manager.h"
#include "economy/exchange_service.h"
#include "economy/istaff_roster.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "interactables/interaction_manager.h"
#include "services/analytics_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(UpgradeManager)

namespace {

float Now() {
    return Time::TimeSinceStart();
}

}  // namespace

// The list is checked to its end before the assignment, so one negative figure keeps all the
// authored prices. The remote Name and Level are not applied.
bool UpgradeManager::ApplyRemotePrices(UpgradeItem& item, const UpgradeRemoteItem& remote) {
    // A half-typed remote sheet must not make an upgrade free or unbuyable.
    if (remote.Prices.empty()) {
        Log::Error("UpgradeManager: remote \"{}\" item {} has no prices; keeping the authored ones",
                   REMOTE_KEY, remote.Id);
        return false;
    }
    for (const UpgradePrices& p : remote.Prices)
        if (p.PricesWithAd < 0 || p.PricesWitoutAd < 0) {
            Log::Error(
                "UpgradeManager: remote \"{}\" item {} has a negative price; keeping the authored ones",
                REMOTE_KEY, remote.Id);
            return false;
        }
    item.Prices = remote.Prices;
    return true;
}

void UpgradeManager::Load() {
    if (isLoaded) return;
    // Set before the work, so a failed asset load is not tried again; the dictionary then stays
    // empty and lookups by id answer null.
    isLoaded = true;
    collection = Resources::Load<UpgradeCollection>(UpgradeCollection::PATH);
    UpgradeDictionary.clear();
    // The copied map shares its pointers with the collection, so remote prices applied below
    // change the loaded asset's own items.
    if (collection) UpgradeDictionary = collection->Map();

    std::optional<UpgradeRemoteData> remote =
        RemoteConfigManager::Instance()->GetCustomTypeConfig<UpgradeRemoteData>(REMOTE_KEY);
    if (remote && !remote->List.empty())
        for (const UpgradeRemoteItem& r : remote->List)
            if (auto it = UpgradeDictionary.find(r.Id); it != UpgradeDictionary.end())
                ApplyRemotePrices(*it->second, r);
    LoadData();
}

// Saved counts are kept even for ids the dictionary lacks; negative ones are set to 0 in the saved
// map itself. Without a saved Upgrade map each known id starts at 0, which is why the dictionary
// must be filled first.
void UpgradeManager::LoadData() {
    std::optional<CollectableMap>& saved = DataService::GetData().Collectable;
    if (saved)
        if (OrderedMap<int, int>* bought = saved->Find(InventoryType::Upgrade)) {
            for (auto& [id, count] : *bought)
                if (count < 0) {
                    Log::Warning("UpgradeManager: saved upgrade {} bought {} times; read as never bought", id,
                                 count);
                    count = 0;
                }
            upgradeDatas = *bought;
            return;
        }
    upgradeDatas.Clear();
    for (const auto& [id, item] : UpgradeDictionary) upgradeDatas.Set(id, 0);
}

void UpgradeManager::SaveData() {
    std::optional<CollectableMap>& saved = DataService::GetData().Collectable;
    if (!saved) saved = CollectableMap{};
    saved->Set(InventoryType::Upgrade, upgradeDatas);
}

int UpgradeManager::ActiveLevelId() {
    LevelManager* levels = LevelManager::Instance();
    levels->GetActiveLevelOrder();  // loads the saved level on first use
    return levels->ActiveLevelId;
}

// Each level's list is built once and kept, so Load must have run before: a list built from an
// empty dictionary would stay empty. Returned references survive the adding of another level,
// since std::map does not move its nodes.
const std::map<int, UpgradeItem*>& UpgradeManager::GetUpgradesPerLevel() {
    const int level = ActiveLevelId();
    auto it = upgradesPerLevelDict.find(level);
    if (it != upgradesPerLevelDict.end()) return it->second;
    std::map<int, UpgradeItem*>& items = upgradesPerLevelDict[level];
    for (const auto& [id, item] : UpgradeDictionary)
        if (item->Level == level || item->Level == -1) items[id] = item;
    return items;
}

int UpgradeManager::Purchased(int id) const {
    const int* n = upgradeDatas.Find(id);
    return n ? *n : 0;
}

// The price is the caller's figure; the item's own list only tells whether a purchase is left.
// After the payment no step returns false, so false means that nothing was charged.
bool UpgradeManager::Upgrade(int upgradeId, int price) {
    Load();
    const UpgradeItem* item = GetUpgradeItemById(upgradeId);
    if (!item) {
        Log::Error("UpgradeManager: no upgrade {} to buy", upgradeId);
        return false;
    }
    // Asked before anything is taken: past the last level a purchase would buy nothing.
    if (!CheckCanUpgrade(*item)) {
        maxedOut.Info("UpgradeManager: upgrade {} is at its last level; nothing charged", upgradeId);
        return false;
    }
    maxedOut.Clear();
    // The money path is all or nothing, so a level is never recorded half paid.
    if (!InteractionManager::Instance()->RemoveCashFromMainInteractor(price, SpendKind::Upgrade)) {
        cannotAfford.Info("UpgradeManager: upgrade {} costs {} coins, the player has {}", upgradeId, price,
                          ExchangeService::GetValue(CurrencyType::Coin, 0));
        return false;
    }
    cannotAfford.Clear();
    int& count = upgradeDatas[upgradeId];
    count += 1;
    const int bought = count;
    SaveData();

    AnalyticsParameters parameters;
    parameters.Set(item->Name, static_cast<float>(bought));
    parameters.Set(std::to_string(upgradeId), static_cast<float>(upgradeId));
    AnalyticsManager::Instance()->CustomEvent(ANALYTICS_EVENT, parameters);

    OnUpgraded.Invoke(*item, bought, price);
    ShowUpgradedWorker(*item);
    Autosave::PurchaseCompleted();
    return true;
}

// Shows one worker at most, the first regular one in roster order with the item's pool. With no
// roster or no match nobody is shown, and the purchase still stands.
void UpgradeManager::ShowUpgradedWorker(const UpgradeItem& item) {
    if (!staffRoster) return;
    for (int i = 0; i < staffRoster->WorkerCount(); ++i) {
        ICharacterController* cc = staffRoster->WorkerAt(i);
        if (!cc || staffRoster->IsExtraWorker(i)) continue;
        if (cc->GetCharacterValue<PoolType>(CharacterDataType::PoolType) != item.Pool) continue;
        OnShowCharacter.Invoke(cc, SHOW_WITH_CAM_WAIT_SECONDS);
        return;
    }
}

bool UpgradeManager::Matches(const TimedUpgradeData& t, const UpgradeItem& item, ICharacterController* cc,
                             PoolType poolType) {
    // A personal upgrade needs a non-null cc: a destroyed character's reference and a missing cc
    // would otherwise compare equal.
    if (t.HasCharacter) return cc && t.CharacterController.Get() == cc;
    return item.Pool == poolType;
}

// Multipliers compound and additions add up over the matching entries; the sum joins after the
// multiplication, so it is not scaled itself. With Multiplier 1.5, Addition 2 and two purchases, a
// value of 10 becomes 1.5^2 * 10 + 2 * 2 = 26.5. A count of 0 gives factor 1 and sum 0, leaving
// the value as it was.
float UpgradeManager::GetUpgradedValue(ICharacterController* characterController, PoolType poolType,
                                       CharacterDataType dataType, float value) {
    Load();
    float factor = 1.0f;
    float sum = 0.0f;
    const std::map<int, UpgradeItem*>& levelItems = GetUpgradesPerLevel();
    for (const auto& [id, n] : upgradeDatas) {
        auto it = levelItems.find(id);
        // An upgrade bought on another level stays recorded but has no effect while the active
        // level does not offer its item.
        if (it == levelItems.end()) continue;
        const UpgradeItem& item = *it->second;
        if (item.DataType != dataType || item.Pool != poolType) continue;
        factor *= std::pow(item.Multiplier, static_cast<float>(n));
        sum += item.Addition * static_cast<float>(n);
    }

    const float now = Now();
    bool anyExpired = false;
    for (const TimedUpgradeData& t : timedUpgrades) {
        // An entry still counts at exactly EndTime. The erase below uses the same now and the
        // opposite test, so exactly the entries skipped here are removed.
        if (now > t.EndTime) {
            anyExpired = true;
            continue;
        }
        auto it = UpgradeDictionary.find(t.UpgradeId);
        if (it == UpgradeDictionary.end()) continue;
        const UpgradeItem& item = *it->second;
        if (item.DataType != dataType || !Matches(t, item, characterController, poolType)) continue;
        factor *= std::pow(item.Multiplier, static_cast<float>(t.UpgradeLevel));
        sum += item.Addition * static_cast<float>(t.UpgradeLevel);
    }
    if (anyExpired) {
        // Raised after the list is settled: a listener may read values again.
        expiredBuffs.clear();
        std::erase_if(timedUpgrades, [&](const TimedUpgradeData& t) {
            if (now <= t.EndTime) return false;
            // Only a boost tied to a character that still exists reports its end; pool-wide ones
            // are dropped without an event.
            if (ICharacterController* cc = t.CharacterController.Get())
                expiredBuffs.push_back(
                    cc->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType));
            return true;
        });
        for (CharacterType type : expiredBuffs) EventService::Instance()->OnDeletedStaffBuff.Invoke(type);
    }
    return factor * value + sum;
}

void UpgradeManager::AddUpgradeToCharacter(ICharacterController* characterController, int upgradeId,
                                           int upgradeLevel, float cooldownSeconds) {
    Load();
    if (!characterController) {
        Log::Error("UpgradeManager: upgrade {} given to no character", upgradeId);
        return;
    }
    TimedUpgradeData t;
    t.UpgradeId = upgradeId;
    t.CharacterController = characterController;
    t.HasCharacter = true;
    t.UpgradeLevel = upgradeLevel;
    t.EndTime = Now() + cooldownSeconds;
    timedUpgrades.push_back(t);
    const UpgradeItem* item = GetUpgradeItemById(upgradeId);
    // Must follow the push above: the speed read here then includes the new boost and reaches the
    // character at once.
    if (item && item->DataType == CharacterDataType::MoveSpeed)
        characterController->SetSpeed(
            characterController->GetCharacterValue<float>(CharacterDataType::MoveSpeed));
    OnShowCharacter.Invoke(characterController, SHOW_WITH_CAM_WAIT_SECONDS);
}

// HasCharacter stays false, which makes the boost apply to each character whose pool equals the
// item's.
void UpgradeManager::AddTimedUpgrade(int upgradeId, int upgradeLevel, float cooldownSeconds) {
    Load();
    TimedUpgradeData t;
    t.UpgradeId = upgradeId;
    t.UpgradeLevel = upgradeLevel;
    t.EndTime = Now() + cooldownSeconds;
    timedUpgrades.push_back(t);
}

void UpgradeManager::RemoveUpgradeToCharacter(ICharacterController* characterController) {
    std::erase_if(timedUpgrades, [&](const TimedUpgradeData& t) {
        return t.HasCharacter && t.CharacterController.Get() == characterController;
    });
}

// A personal entry counts only for its own character, even when the item's pool matches; a
// pool-wide entry counts for any character of that pool.
bool UpgradeManager::HasTimedUpgrade(ICharacterController* characterController) {
    Load();
    if (!characterController) return false;
    const PoolType pool = characterController->GetCharacterValue<PoolType>(CharacterDataType::PoolType);
    for (const TimedUpgradeData& t : timedUpgrades) {
        if (t.HasCharacter) {
            if (t.CharacterController.Get() == characterController) return true;
            continue;
        }
        if (const UpgradeItem* item = GetUpgradeItemById(t.UpgradeId); item && item->Pool == pool)
            return true;
    }
    return false;
}

std::vector<std::pair<const UpgradeItem*, UpgradePrices>> UpgradeManager::GetUpgradePrices() {
    Load();
    std::vector<std::pair<const UpgradeItem*, UpgradePrices>> out;
    for (const auto& [id, item] : GetUpgradesPerLevel()) {
        // Protects the clamp below: size() - 1 on an empty list would wrap around to a huge index.
        if (item->Prices.empty()) continue;
        const int* n = upgradeDatas.Find(id);
        // The purchase count is the index of the next price, held at the last entry: with three
        // prices, one purchase gives index 1 and three give min(3, 2) = 2. A sold-out upgrade thus
        // stays listed at its last price.
        std::size_t index = 0;
        if (n)
            index = std::min<std::size_t>(static_cast<std::size_t>(std::max(*n, 0)), item->Prices.size() - 1);
        out.emplace_back(item, item->Prices[index]);
    }
    return out;
}

std::vector<std::pair<const UpgradeItem*, UpgradePrices>> UpgradeManager::GetUpgradePricesByStationType(
    StationType type) {
    auto all = GetUpgradePrices();
    std::erase_if(all, [type](const auto& e) { return e.first->Station != type; });
    return all;
}

const UpgradeItem* UpgradeManager::GetUpgradeItemById(int upgradeId) {
    Load();
    auto it = UpgradeDictionary.find(upgradeId);
    return it == UpgradeDictionary.end() ? nullptr : it->second;
}

// Does not hold a sold-out item at its last price as GetUpgradePrices does: after three purchases
// of a three-price item, n = 3 fails the range check and zero prices come back.
UpgradePrices UpgradeManager::GetPrice(const UpgradeItem& item) {
    Load();
    const int n = Purchased(item.Id);
    if (n < 0 || static_cast<std::size_t>(n) >= item.Prices.size()) {
        Log::Error("UpgradeManager: upgrade {} has no price for purchase {}", item.Id, n + 1);
        return {};
    }
    return item.Prices[static_cast<std::size_t>(n)];
}

UpgradePrices UpgradeManager::GetPrice(int itemId, int itemLevel) {
    const UpgradeItem* item = GetUpgradeItemById(itemId);
    if (!item || itemLevel < 0 || static_cast<std::size_t>(itemLevel) >= item->Prices.size()) {
        Log::Error("UpgradeManager: upgrade {} has no price at index {}", itemId, itemLevel);
        return {};
    }
    return item->Prices[static_cast<std::size_t>(itemLevel)];
}

UpgradePrices UpgradeManager::GetPriceById(int upgradeId) {
    const UpgradeItem* item = GetUpgradeItemById(upgradeId);
    if (!item) {
        Log::Error("UpgradeManager: no upgrade {}", upgradeId);
        return {};
    }
    return GetPrice(*item);
}

int UpgradeManager::GetUpgradeLevel(int upgradeId) {
    Load();
    const int* n = upgradeDatas.Find(upgradeId);
    return n ? *n + 1 : 1;
}

// A recorded item can be bought while its count is below the number of prices: with three prices,
// a count of 2 passes and 3 does not.
bool UpgradeManager::CheckCanUpgrade(const UpgradeItem& item) {
    Load();
    const int* n = upgradeDatas.Find(item.Id);
    if (!n) return UpgradeDictionary.count(item.Id) > 0;
    return static_cast<std::size_t>(std::max(*n, 0)) < item.Prices.size();
}

int UpgradeManager::CheapestUpgradePrice(StationType type) {
    Load();
    int cheapest = -1;
    for (const auto& [id, item] : GetUpgradesPerLevel()) {
        const int n = Purchased(id);
        if (item->Station != type || n < 0 || static_cast<std::size_t>(n) >= item->Prices.size()) continue;
        const int price = item->Prices[static_cast<std::size_t>(n)].PricesWitoutAd;
        // A negative cheapest means nothing was found yet, so the first candidate is taken; next
        // prices of 300, 120 and 500 leave 300, 120, 120. Zero is kept as a real price.
        if (cheapest < 0 || price < cheapest) cheapest = price;
    }
    return cheapest;
}

// Extra workers are skipped. A type with no regular workers gives false, the same answer as when
// all of them are boosted.
bool UpgradeManager::HasAnyStaffUnBuffByType(CharacterType type) {
    if (!staffRoster) return false;
    for (int i = 0; i < staffRoster->WorkerCount(); ++i) {
        ICharacterController* cc = staffRoster->WorkerAt(i);
        if (!cc || staffRoster->IsExtraWorker(i)) continue;
        if (cc->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType) == type &&
            !HasTimedUpgrade(cc))
            return true;
    }
    return false;
}

// Counts workers, not boosts: a worker with two boosts adds 1, while a single pool-wide boost adds
// each regular worker of this type in that pool.
int UpgradeManager::GetBoostedStaffCountWCharacterType(CharacterType type) {
    if (!staffRoster) return 0;
    int count = 0;
    for (int i = 0; i < staffRoster->WorkerCount(); ++i) {
        ICharacterController* cc = staffRoster->WorkerAt(i);
        if (!cc || staffRoster->IsExtraWorker(i)) continue;
        if (cc->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType) == type &&
            HasTimedUpgrade(cc))
            ++count;
    }
    return count;
}

}  // namespace tt
