/*
 * Runs a machine that stores money bales, takes a fee from fillers, pays its pile out to a
 * collector and sells upgrades of its capacity and fee. LoadData restores the saved record through
 * Clamped or falls back to a new machine's values. EndInteraction then either starts a payment
 * into the machine or starts CollectRoutine, which removes one bale at a time and stores the
 * record after each. Upgrade levels are the source from which capacity and fee are derived, always
 * from their base values.
 */
#include "interactables/vending_interactable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "carry/collectable_object_service.h"
#include "core/autosave.h"
#include "core/configuration_service.h"
#include "core/event_service.h"
#include "core/interactable_save_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "interactables/container_slot.h"
#include "interactables/interaction_manager.h"
#include "interactables/vending_save_data.h"
#include "services/smartlook_starter.h"

namespace tt {

TT_REGISTER_COMPONENT(VendingInteractable)

namespace {
int PerBale() {
    return ConfigurationService::Configurations().MoneyPerOneBale;
}

// Converts to int without leaving its range, since casting a float that does not fit is undefined.
// The negated test also sends NaN to 0, which a plain v <= 0 would let through.
int Truncated(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

const std::string EMPTY_NAME;
}  // namespace

void VendingInteractable::Start() {
    // Starts the earning clock now, so a subclass that measures its period from this stamp waits a
    // full one first.
    lastIncreaseMoneyTime = Time::TimeSinceStart();
}

void VendingInteractable::OnDisable() {
    // Routines stop with the object; a later enable must be able to start one again.
    collecting = false;
    CashRegisterInteractable::OnDisable();
}

int VendingInteractable::BaseCapacity() const {
    const InteractionData* data = interactionData();
    return data ? std::max(0, data->Capacity) : 0;
}

// ---- saving ----

// Stored on every bale that lands or leaves: one string, no map built for it.
void VendingInteractable::WriteSerializedData(std::string& out) const {
    VendingSaveData::FormatInto(out, ownedItemAmount, capacity, feeAmount,
                                GetUpgradeLevel(CAPACITY_UPGRADE_ID), GetUpgradeLevel(FEE_UPGRADE_ID));
}

// The order matters: levels are corrected first because capacity and fee may be derived from them,
// and bales come last because they are limited by the corrected capacity. Each change is noted, so
// one log line covers the whole record.
VendingSaveData VendingInteractable::Clamped(const VendingSaveData& saved) const {
    VendingSaveData out = saved;
    std::string changes;
    auto note = [&changes](std::string_view what, int from, int to) {
        fmt::format_to(std::back_inserter(changes), "{}{} {} -> {}", changes.empty() ? "" : ", ", what, from,
                       to);
    };
    for (auto& [id, level] : out.UpgradeDatas) {
        const InteractionUpgradeItem* item = UpgradeItem(id);
        // An upgrade has as many levels as prices: with 3 prices a saved level 5 becomes 3, and an
        // id without an item falls back to 0.
        const int most = item ? static_cast<int>(item->Prices.size()) : 0;
        const int valid = std::clamp(level, 0, most);
        if (valid != level) note(fmt::format("upgrade {} level", id), level, valid);
        level = valid;
    }
    // Capacity and fee may lie anywhere the price lists can take them, never below one bale.
    auto range = [this](int id, float base, int& least, int& most) {
        const InteractionUpgradeItem* item = UpgradeItem(id);
        const int levels = item ? static_cast<int>(item->Prices.size()) : 0;
        least = most = std::max(1, Truncated(base));
        // Every level is tried, not just the last, because a multiplier below 1 or a negative
        // addition can put the extremes anywhere in between.
        for (int l = 1; l <= levels; ++l) {
            const int v = std::max(1, Truncated(GetUpgradedValueAt(id, l, base)));
            least = std::min(least, v);
            most = std::max(most, v);
        }
    };
    auto levelOf = [&out](int id) {
        auto it = out.UpgradeDatas.find(id);
        return it == out.UpgradeDatas.end() ? 0 : it->second;
    };
    struct Value {
        const char* name;
        int id;
        float base;
        int* field;
    };
    for (const Value& v :
         {Value{"capacity", CAPACITY_UPGRADE_ID, static_cast<float>(BaseCapacity()), &out.Capacity},
          Value{"fee", FEE_UPGRADE_ID, static_cast<float>(NEW_MACHINE_FEE), &out.FeeAmount}}) {
        int least = 0, most = 0;
        range(v.id, v.base, least, most);
        // A value within the range is kept even if it matches no level. With base 10, multiplier
        // 1, addition 5 and 2 prices the range is 10 to 20: a saved 17 stays, while 25 at level 1
        // is replaced by 15.
        if (*v.field >= least && *v.field <= most) continue;
        const int derived = std::max(1, Truncated(GetUpgradedValueAt(v.id, levelOf(v.id), v.base)));
        note(v.name, *v.field, derived);
        *v.field = derived;
    }
    // The capacity is at least 1 by now, so the bounds of this clamp are in order.
    const int bales = std::clamp(out.OwnedMoneyAmount, 0, out.Capacity);
    if (bales != out.OwnedMoneyAmount) note("bales", out.OwnedMoneyAmount, bales);
    out.OwnedMoneyAmount = bales;
    if (!changes.empty())
        Log::Error("Vending machine '{}': saved record out of range, clamped ({})", InteractionId, changes);
    return out;
}

void VendingInteractable::LoadData() {
    loaded = true;
    isOfflineLoaded = true;  // machines earn nothing while the game is closed
    std::optional<VendingSaveData> record;
    if (InteractableSaveService::IsAvailable())
        if (std::optional<std::string> saved = InteractableSaveService::Instance()->GetSerializedData(this))
            record = VendingSaveData::Parse(*saved, InteractionId);
    objectDatas.clear();
    // No service, no saved string or no parsed record all lead to the new-machine branch, which
    // keeps the bales already held as far as the base capacity allows.
    if (record) {
        const VendingSaveData valid = Clamped(*record);
        capacity = valid.Capacity;
        feeAmount = valid.FeeAmount;
        upgradeDatas = valid.UpgradeDatas;
        ownedItemAmount = valid.OwnedMoneyAmount;
    } else {
        feeAmount = NEW_MACHINE_FEE;
        capacity = BaseCapacity();
        ownedItemAmount = std::clamp(ownedItemAmount, 0, capacity);
    }
    PlaceBales(ownedItemAmount);
    UpdateCapacityText();
}

// ---- station protocol ----

bool VendingInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor) return false;
    const CharacterType type = interactor->characterType();
    // The two kinds of visitor have different conditions: a filler needs room in the machine,
    // while anyone else must be a character type allowed to interact, even if the pile is empty.
    if (IsFiller(type) ? IsFull() : !CanCharacterInteract(type)) return false;
    FinalLoadInteraction(interactor);
    return true;
}

void VendingInteractable::EndInteraction(IInteractor* interactor, bool, InteractionEndCheck) {
    if (!interactor) return;
    const CharacterType type = interactor->characterType();
    if (IsFiller(type)) {
        // The payment runs on after this call, so it gets Refs rather than raw pointers, and this
        // branch returns without the final end used for collectors.
        StartCoroutine(
            AddToCashRegister(Ref<CashRegisterInteractable>(this), Ref<IInteractor>(interactor), feeAmount));
        return;
    }
    if (!CanCharacterInteract(type)) return;
    // While the upgrade panel is open the pile stays; closing it ends this interaction again.
    if (!isPanelShowing && ownedItemAmount > 0) {
        // IsShowingText makes sure a pile is reported once. With 6 bales worth 5 each, the first
        // end reports 30, and further ends during collection add nothing until UpdateCapacityText
        // clears the flag on an empty pile.
        if (!IsShowingText) {
            IsShowingText = true;
            EventService::Instance()->TotalEarnMoney.Invoke(ownedItemAmount * PerBale());
            MoneyLedger::Earned(EarnSource::Vending, static_cast<std::int64_t>(ownedItemAmount) * PerBale());
        }
        StartCollecting();
    }
    FinalEndInteraction(interactor);
}

void VendingInteractable::StartCollecting() {
    // Interactions can end again while bales are still leaving, and a second routine would remove
    // them at twice the pace.
    if (collecting || ownedItemAmount <= 0) return;
    collecting = true;
    SmartlookStarter::Report(SmartLookEvent::VendingMachineMoneyPickup);
    StartCoroutine(CollectRoutine(Ref<VendingInteractable>(this)));
}

Routine VendingInteractable::CollectRoutine(Ref<VendingInteractable> self) {
    for (;;) {
        // The amount is read afresh on each turn, so bales that land during the collection are
        // taken too.
        VendingInteractable* v = self.Get();
        if (!v || v->ownedItemAmount <= 0) break;
        co_await WaitForSeconds(COLLECT_INTERVAL_SECONDS);
        // The machine may be destroyed during the wait, so the pointer from before it must not be
        // used again.
        v = self.Get();
        if (!v) co_return;
        v->DeleteMoney();
        // Each bale is already in the balance: its leaving the machine is written at once.
        v->StoreRecord();
    }
    VendingInteractable* v = self.Get();
    if (!v) co_return;
    // Reached only when the loop runs out of bales; a routine stopped by disabling never gets
    // here, which is why OnDisable clears the flag as well.
    v->collecting = false;
    v->UpdateCapacityText();
}

// ---- display ----

void VendingInteractable::UpdateCapacityText() {
    Text* text = moneyCapacityText.Get();
    if (!text) return;
    // The text's parent is switched rather than the text alone, so whatever else sits under it
    // hides and shows along with the amount.
    Transform* holder = text->transform()->parent();
    if (ownedItemAmount <= 0) {
        IsShowingText = false;
        if (holder) holder->gameObject()->SetActive(false);
        return;
    }
    // Two 64-bit numbers take at most 20 characters each and the slash one more, so 41 fit in the
    // 47 allowed without being cut.
    char buffer[48];
    auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "{}/{}",
                                static_cast<long long>(ownedItemAmount) * PerBale(),
                                static_cast<long long>(capacity) * PerBale())
                   .out;
    text->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    text->SetAlignment(TextAlignment::Center);
    if (GameObject* left = moneyLeftIcon.Get()) left->SetActive(false);
    if (GameObject* up = moneyUpIcon.Get()) up->SetActive(true);
    if (holder) holder->gameObject()->SetActive(true);
}

// ---- upgrades ----

const InteractionUpgradeItem* VendingInteractable::UpgradeItem(int id) const {
    const InteractionData* data = interactionData();
    // An upgrade id is simply its index in the station's list, so the range check makes unknown
    // ids from a saved record harmless to look up.
    if (!data || id < 0 || id >= static_cast<int>(data->UpgradeItems.size())) return nullptr;
    return &data->UpgradeItems[static_cast<std::size_t>(id)];
}

int VendingInteractable::GetUpgradeLevel(int id) const {
    auto it = upgradeDatas.find(id);
    return it == upgradeDatas.end() ? 0 : it->second;
}

float VendingInteractable::GetUpgradedValueAt(int id, int level, float value) const {
    const InteractionUpgradeItem* item = UpgradeItem(id);
    if (!item || level <= 0) return value;
    const float l = static_cast<float>(level);
    // The multiplier compounds while the addition grows linearly and is not multiplied. Value 10
    // with multiplier 1.5, addition 2 and level 2 gives 22.5 + 4 = 26.5, which callers truncate to
    // 26.
    return std::pow(item->Multiplier, l) * value + item->Addition * l;
}

float VendingInteractable::GetUpgradedValue(int id, float value) const {
    if (!upgradeDatas.contains(id)) return value;
    return GetUpgradedValueAt(id, GetUpgradeLevel(id), value);
}

bool VendingInteractable::CheckCanUpgrade(int id) const {
    const InteractionUpgradeItem* item = UpgradeItem(id);
    if (!item) return false;
    // The level counts the upgrades bought, so it is also the index of the next price: with 3
    // prices, levels 0 to 2 can go on and level 3 is the end.
    return GetUpgradeLevel(id) < static_cast<int>(item->Prices.size());
}

int VendingInteractable::GetPrice(int id) const {
    const InteractionUpgradeItem* item = UpgradeItem(id);
    const int level = GetUpgradeLevel(id);
    if (!item || level < 0 || level >= static_cast<int>(item->Prices.size())) {
        Log::Error("Vending machine '{}': upgrade {} has no price for level {}", InteractionId, id,
                   level + 1);
        // A negative result marks that there is no price, so callers must check for it before
        // treating it as a cost.
        return -1;
    }
    return item->Prices[static_cast<std::size_t>(level)];
}

const std::string& VendingInteractable::GetName(int id) const {
    const InteractionUpgradeItem* item = UpgradeItem(id);
    // Returned by reference, so the fallback has to be an object that outlives the call.
    return item ? item->UpgradeName : EMPTY_NAME;
}

bool VendingInteractable::Upgrade(int id, int price) {
    // Checked before the cash is taken, so an upgrade that is not on offer costs nothing.
    if (!CheckCanUpgrade(id)) {
        Log::Error("Vending machine '{}': upgrade {} is not on offer", InteractionId, id);
        return false;
    }
    if (!InteractionManager::Instance()->RemoveCashFromMainInteractor(price, SpendKind::VendingUpgrade))
        return false;
    // Raised before the recalculation below, which reads the new level. Working from the base
    // value instead of the current one keeps truncation from piling up over successive upgrades.
    upgradeDatas[id] = GetUpgradeLevel(id) + 1;
    if (id == FEE_UPGRADE_ID)
        feeAmount =
            std::max(1, Truncated(GetUpgradedValue(FEE_UPGRADE_ID, static_cast<float>(NEW_MACHINE_FEE))));
    else if (id == CAPACITY_UPGRADE_ID)
        capacity =
            std::max(1, Truncated(GetUpgradedValue(CAPACITY_UPGRADE_ID, static_cast<float>(BaseCapacity()))));
    Log::Info("{}: upgrade {} to level {} for {} coins", InteractionId, id, GetUpgradeLevel(id), price);
    UpdateCapacityText();
    // The machine's record is stored before the autosave is told of the purchase, so the new level
    // is already in it by then.
    StoreRecord();
    Autosave::PurchaseCompleted();
    SmartlookStarter::Report(SmartLookEvent::VendingMachineUpgrade);
    return true;
}

}  // namespace tt
