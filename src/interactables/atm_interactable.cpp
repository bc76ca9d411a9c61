/*
 * Fills a machine with money bales over time and pays them out to the saleswoman. Update times
 * each earning and passes it to AddBales, which gives every bale a slot and flies it in;
 * ownedItemAmount rises only on landing, so Room subtracts the filling slots as well.
 * EndInteraction starts Collect, which keeps the collecting flag up around the inherited
 * GiveRoutine, while HandedTo books the income. Nothing is earned until LoadData has set the
 * loaded flag and the capacity.
 */
#include "interactables/atm_interactable.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "core/configuration_service.h"
#include "core/event_service.h"
#include "core/interactable_save_service.h"
#include "core/pooling_system.h"
#include "economy/money_ledger.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "interactables/container_slot.h"
#include "services/smartlook_starter.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(ATMInteractable)

void ATMInteractable::Reflect(Reflector& r) {
    CashRegisterInteractable::Reflect(r);
    r.Field("CoolDownForAdd", coolDownForAdd);
    r.Field("BaseMoney", baseMoney);
    r.Field("MoneyIncreaseTime", moneyIncreaseTime);
    r.Field("MoneyIncreaseAmount", moneyIncreaseAmount);
    r.Field("MoneySpawnPoint", moneySpawnPoint);
}

int ATMInteractable::PerBale() const {
    return ConfigurationService::Configurations().MoneyPerOneBale;
}

void ATMInteractable::Initialize() {
    lastIncreaseMoneyTime = Time::TimeSinceStart();
    CashRegisterInteractable::Initialize();
}

void ATMInteractable::OnExpend() {
    // The period starts when the machine opens, not when the level loaded.
    lastIncreaseMoneyTime = Time::TimeSinceStart();
    CashRegisterInteractable::OnExpend();
}

void ATMInteractable::OnDisable() {
    // Deactivation stops the collection routine with the object.
    collecting = false;
    CashRegisterInteractable::OnDisable();
}

// With capacity 20, 3 bales in flight and 15 held, 2 more fit. Leaving out the ones in flight
// would promise their places twice.
int ATMInteractable::Room() const {
    return capacity - GetSlotCountByStateType(SlotState::Filling) - ownedItemAmount;
}

void ATMInteractable::Update() {
    if (!loaded || !IsAvailable()) return;
    const float now = Time::TimeSinceStart();
    // While the machine is full the stamp stays old, so the first Update with room again earns at
    // once if the period has passed meanwhile. With a period of 10, a stamp of 50 and room
    // returning at 75, bales come at 75 and the next ones after 85. A long pause yields one batch,
    // with no catching up.
    if (now <= lastIncreaseMoneyTime + moneyIncreaseTime || Room() <= 0) return;
    AddBales(moneyIncreaseAmount, EARN_FLIGHT_SECONDS);
    lastIncreaseMoneyTime = now;
}

void ATMInteractable::AddBales(int count, float seconds) {
    // Bales beyond the free room are dropped, not kept for later.
    const int kept = std::min(count, Room());
    if (kept <= 0) return;
    const int id = objectData ? objectData->Id : CollectableObjectService::MONEY_BALE_ID;
    Transform* from = moneySpawnPoint.Get() ? moneySpawnPoint.Get() : transform();
    // Split over the bales that fit, not those asked for: 1 second for 4 kept bales gives 0.25
    // each. The return above keeps the divisor at 1 or more.
    const float each = seconds / static_cast<float>(kept);
    for (int i = 0; i < kept; ++i) {
        CollectableObject bale(id, StartingMat());
        GameObject* go = PoolingSystem::Instance()->Create(PoolType::Money, nullptr);
        // Without a pooled object the bale still takes its slot; it just has no ActiveGameObject.
        if (go) {
            go->transform()->SetPosition(from->Position());
            go->transform()->SetLocalScale(Vec3(1.0f));
            bale.ActiveGameObject = go;
        }
        ContainerSlot* slot = GetSlotByStateType(SlotState::Empty);
        slot->FillSlot(bale, PoolType::Empty, nullptr, false);
        // Counted (and the text refreshed) when it lands, not now.
        FlyIntoSlot(go, slot, each, -1);
    }
}

// ---- protocol ----

bool ATMInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor || interactor->characterType() != CharacterType::Saler) return false;
    if (isPanelShowing) return false;
    // The flag above belongs to this machine alone; this asks for the panel type, so an ATM panel
    // opened without setting the flag blocks collecting too.
    if (PanelManager::IsAvailable() && PanelManager::Instance()->IsPanelShowed(PopupType::ATMPanel, true))
        return false;
    return CashRegisterInteractable::LoadInteraction(interactor);
}

void ATMInteractable::EndInteraction(IInteractor* interactor, bool isCompleted,
                                     InteractionEndCheck checkOnEnd) {
    if (!interactor) return;
    if (!isCompleted) {
        // Stepping away ends it; a collection under way still lands on her back.
        FinalEndInteraction(interactor);
        return;
    }
    // Empty: the interaction stays loaded until she leaves. Already paying out:
    // that routine hands over everything and ends the interaction itself.
    if (ownedItemAmount <= 0 || objectDatas.empty() || collecting) return;
    CarryController* carry = interactor->carryController();
    // A full back leaves the interaction loaded as well, with nothing started and checkOnEnd not
    // called.
    if (!carry || carry->CheckIsFull(CarryPointType::Back)) return;
    // Announces the total once per filling: the flag falls only when UpdateCapacityText finds the
    // machine empty, so coming back for the rest of a half-collected pile does not announce again.
    if (!IsShowingText) {
        IsShowingText = true;
        EventService::Instance()->TotalEarnMoney.Invoke(ownedItemAmount * PerBale());
    }
    SmartlookStarter::Report(SmartLookEvent::ATMMoneyPickup);
    StartCoroutine(Collect(Ref<ATMInteractable>(this), Ref<IInteractor>(interactor), std::move(checkOnEnd)));
}

// Each bale counts as earned as it leaves for her back.
void ATMInteractable::HandedTo(IInteractor* who, const CollectableObject&) {
    if (who && who->characterType() == CharacterType::Saler) MoneyLedger::Earned(EarnSource::Atm, PerBale());
}

Routine ATMInteractable::Collect(Ref<ATMInteractable> self, Ref<IInteractor> interactor,
                                 InteractionEndCheck check) {
    if (ATMInteractable* a = self.Get()) a->collecting = true;
    co_await GiveRoutine(Ref<ContainerInteractable>(self.Get()), interactor, std::move(check), true);
    // The reference is resolved anew because the station may be gone by the time the payout ends;
    // a pointer kept across the wait could dangle.
    if (ATMInteractable* a = self.Get()) a->collecting = false;
}

// ---- display ----

void ATMInteractable::UpdateCapacityText() {
    Text* text = moneyCapacityText.Get();
    GameObject* up = moneyUpIcon.Get();
    GameObject* left = moneyLeftIcon.Get();
    if (!text) return;
    Transform* holder = text->transform()->parent();
    // Empty hides the text's whole parent object and rearms the announcement in EndInteraction.
    if (ownedItemAmount <= 0) {
        if (holder) holder->gameObject()->SetActive(false);
        IsShowingText = false;
        return;
    }
    char buffer[48];
    // Widened to 64 bits so that both products are too; 10000 bales at 300000 coins each would
    // overflow an int. The text shows coins, not bales: 3 of 10 bales at 20 coins read 60/200.
    const long long perBale = PerBale();
    auto end =
        fmt::format_to_n(buffer, sizeof(buffer) - 1, "{}/{}", ownedItemAmount * perBale, capacity * perBale)
            .out;
    text->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    text->SetAlignment(TextAlignment::Center);
    if (left) left->SetActive(false);
    if (up) up->SetActive(true);
    if (holder) holder->gameObject()->SetActive(true);
}

// ---- saving ----

void ATMInteractable::WriteSerializedData(std::string& out) const {
    out.clear();
    // ParseRecord demands exactly these two keys, so a key added here must be accepted there, or
    // every saved record is rejected.
    fmt::format_to(std::back_inserter(out), R"({{"OwnedMoneyAmount":{},"Capacity":{}}})", ownedItemAmount,
                   capacity);
}

std::optional<ATMSaveData> ATMInteractable::ParseRecord(const std::string& text,
                                                        const std::string& stationId) {
    Json doc = ParseJsonOrDiscarded(text);
    const bool shaped = !doc.is_discarded() && doc.is_object() && doc.size() == 2 &&
                        doc.contains("OwnedMoneyAmount") && doc["OwnedMoneyAmount"].is_number_integer() &&
                        doc.contains("Capacity") && doc["Capacity"].is_number_integer();
    if (!shaped) {
        Log::Error("{}: saved ATM record is not {{OwnedMoneyAmount, Capacity}}; the authored state is kept",
                   stationId);
        return std::nullopt;
    }
    auto read = [&](const char* key) -> long long {
        // An unsigned value above the signed range would turn negative in the conversion and clamp
        // to the bottom. Capping it first keeps it large, so it clamps to the top.
        const Json& v = doc[key];
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            return std::numeric_limits<std::uint32_t>::max();
        return v.get<long long>();
    };
    const long long owned = read("OwnedMoneyAmount");
    const long long cap = read("Capacity");
    ATMSaveData d;
    // Capacity comes first because it bounds the bales: a record of 5 bales with capacity 0
    // becomes capacity 1 and 1 bale.
    d.Capacity = static_cast<int>(std::clamp<long long>(cap, 1, MAX_CAPACITY));
    d.OwnedMoneyAmount = static_cast<int>(std::clamp<long long>(owned, 0, d.Capacity));
    if (d.Capacity != cap || d.OwnedMoneyAmount != owned)
        Log::Error("{}: saved ATM record out of range ({} bales, capacity {}); read as {} bales, capacity {}",
                   stationId, owned, cap, d.OwnedMoneyAmount, d.Capacity);
    return d;
}

void ATMInteractable::LoadData() {
    loaded = true;
    isOfflineLoaded = true;  // a machine earns while it runs, never while the game is closed
    std::optional<std::string> saved = InteractableSaveService::Instance()->GetSerializedData(this);
    std::optional<ATMSaveData> record;
    // A rejected record leaves this empty and takes the same path as no save at all.
    if (saved) record = ParseRecord(*saved, InteractionId);
    objectDatas.clear();
    if (record) {
        capacity = record->Capacity;
        ownedItemAmount = record->OwnedMoneyAmount;
    } else {
        const InteractionData* data = interactionData();
        // Without interaction data the capacity is 0, which also clamps the bales to 0 and leaves
        // no room, so the machine never earns.
        capacity = data ? data->Capacity : 0;
        ownedItemAmount = std::clamp(ownedItemAmount, 0, capacity);
    }
    PlaceBales(ownedItemAmount);
    UpdateCapacityText();
}

}  // namespace tt
