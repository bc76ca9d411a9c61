/*
 * Runs a station whose interaction lasts as long as its screen panel, and keeps the cool-down
 * record of the panel's reward. LoadInteraction admits the player, StartInteraction hands over to
 * OpenPanel, and the panel's close action leads through OnPanelClosed to EndLater, which ends the
 * interaction after a wait. isPanelShowing ties these steps together: the admission and the
 * delayed end both refuse to act while it is set. The record is written as JSON text and passes
 * through ParseRecord when it is loaded.
 */
#include "interactables/panel_interactable.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/cool_down.h"
#include "core/interactable_save_service.h"
#include "core/timestamp.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "interactables/station_panels.h"
#include "ui/panel_manager.h"

namespace tt {

void PanelInteractable::Reflect(Reflector& r) {
    Interactable::Reflect(r);
    r.Field("InteractableType", kind);
    r.Field("PopupType", popupType);
    r.Field("CoolDownForAdd", coolDownForAdd);
    r.Field("BaseMoney", baseMoney);
}

void PanelInteractable::OnEnable() {
    InteractableSaveService::Instance()->AddSaveable(this);
    Interactable::OnEnable();
}

void PanelInteractable::OnDestroy() {
    // The save service may already be gone when the level is torn down, so it is asked for only
    // while available.
    if (InteractableSaveService::IsAvailable()) InteractableSaveService::Instance()->RemoveSaveable(this);
    Interactable::OnDestroy();
}

void PanelInteractable::LoadData() {
    std::optional<std::string> saved = InteractableSaveService::Instance()->GetSerializedData(this);
    std::optional<CoolDownSaveData> record;
    // A missing record and a rejected one both end as the zero record. RecordCoolDown is virtual,
    // so a derived station can have its record checked against another cool-down.
    if (saved) record = ParseRecord(*saved, InteractionId, RecordCoolDown());
    const CoolDownSaveData data = record.value_or(CoolDownSaveData{});
    cooldownFinishTime = data.CoolDownFinishTime;
    lastGiveMoneyTime = data.LastGiveMoneyTime;
}

bool PanelInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor || interactor->characterType() != CharacterType::Saler) return false;
    if (isPanelShowing || !IsAvailable()) return false;
    if (!StationPanels::Instance()->MayOpen(this, interactor)) return false;
    PanelManager* panels = PanelManager::Instance();
    // Tested last, so the log line appears only when the player, the availability and the hold
    // rules have already let the interaction through.
    if (!panels || !panels->CanShow(popupType)) {
        noPanelLog.Info("{}: no panel to open; the station stays closed", InteractionId);
        return false;
    }
    noPanelLog.Clear();
    return Interactable::LoadInteraction(interactor);
}

void PanelInteractable::StartInteraction(IInteractor* interactor, Action) {
    // The completion is not run: the interaction lasts as long as the panel.
    if (!interactor || !IsLoadedFor(interactor)) return;
    PlayHaptic(interactor);
    PlayBeaconInteractEffect(interactor);
    OpenPanel(interactor);
}

void PanelInteractable::EndInteraction(IInteractor* interactor, bool, InteractionEndCheck) {
    FinalEndInteraction(interactor);
}

// This base version shows nothing and only marks the panel as open. A station that overrides it
// must see that the action from CloseActionFor runs on closing; otherwise the flag stays set and
// LoadInteraction keeps refusing.
void PanelInteractable::OpenPanel(IInteractor*) {
    isPanelShowing = true;
}

void PanelInteractable::OnPanelClosed(IInteractor* interactor) {
    // Cleared before the early return, so the station is freed even when the interactor is gone or
    // the station object is inactive.
    isPanelShowing = false;
    if (!interactor || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(EndLater(Ref<PanelInteractable>(this), Ref<IInteractor>(interactor)));
}

// Static and given references instead of pointers, because the station or the interactor may be
// destroyed during the wait. Both are looked up again only after it.
Routine PanelInteractable::EndLater(Ref<PanelInteractable> self, Ref<IInteractor> interactor) {
    co_await WaitForSeconds(END_AFTER_CLOSE_SECONDS);
    PanelInteractable* station = self.Get();
    IInteractor* who = interactor.Get();
    // Reopened meanwhile (after stepping off and back): that showing ends on its own close.
    if (!station || !who || station->isPanelShowing || !station->IsLoadedFor(who)) co_return;
    station->FinalEndInteraction(who);
}

Action PanelInteractable::CloseActionFor(IInteractor* interactor) {
    Ref<PanelInteractable> self(this);
    Ref<IInteractor> who(interactor);
    // The panel may hide after the station is gone, and the action then does nothing. If only the
    // interactor is gone, OnPanelClosed still runs with null and frees the station.
    return [self, who] {
        if (PanelInteractable* s = self.Get()) s->OnPanelClosed(who.Get());
    };
}

void PanelInteractable::RecordReward(int waitSeconds) {
    lastGiveMoneyTime = Timestamp::Now();
    // Counted from the stored payout time and not from a second reading of the clock, so the two
    // saved times agree with the limit ParseRecord sets on them.
    cooldownFinishTime = CoolDown::FinishFrom(lastGiveMoneyTime, waitSeconds);
    // Written at once: a payout must not come back after a crash.
    if (InteractableSaveService::IsAvailable()) InteractableSaveService::Instance()->UpdateAndSave(this);
}

// ---- saving ----

std::string PanelInteractable::GetSerializedData() const {
    std::string out;
    WriteSerializedData(out);
    return out;
}

void PanelInteractable::WriteSerializedData(std::string& out) const {
    out.clear();
    // Doubled braces print as single ones: a finish of 1060 and a payout at 1000 give
    // {"CoolDownFinishTime":1060,"LastGiveMoneyTime":1000}. ParseRecord demands exactly these two
    // keys, so a new field must be added in both places.
    fmt::format_to(std::back_inserter(out), R"({{"CoolDownFinishTime":{},"LastGiveMoneyTime":{}}})",
                   cooldownFinishTime, lastGiveMoneyTime);
}

std::optional<CoolDownSaveData> PanelInteractable::ParseRecord(const std::string& text,
                                                               const std::string& stationId,
                                                               int coolDownSeconds) {
    Json doc = ParseJsonOrDiscarded(text);
    const bool shaped = !doc.is_discarded() && doc.is_object() && doc.size() == 2 &&
                        doc.contains("CoolDownFinishTime") && doc["CoolDownFinishTime"].is_number_integer() &&
                        doc.contains("LastGiveMoneyTime") && doc["LastGiveMoneyTime"].is_number_integer();
    if (!shaped) {
        Log::Error(
            "{}: saved cool-down is not {{CoolDownFinishTime, LastGiveMoneyTime}}; it starts with none",
            stationId);
        return std::nullopt;
    }
    // Unsigned values beyond 63 bits read as the largest; the clamp below handles them.
    auto read = [&](const char* key) -> std::int64_t {
        const Json& v = doc[key];
        // Converted directly, such a value could turn negative and be clamped to 0. Half the
        // 64-bit maximum still lies far above MAX_TIME, so it stays recognisable as too large.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max() / 2)
            return std::numeric_limits<std::int64_t>::max() / 2;
        return v.get<std::int64_t>();
    };
    const CoolDownSaveData raw{read("CoolDownFinishTime"), read("LastGiveMoneyTime")};
    constexpr std::int64_t MAX_TIME = Timestamp::LATEST;
    CoolDownSaveData d;
    // The payout time is clamped first because the upper limit of the finish is derived from it.
    // With a payout at 1000 and a cool-down of 60 s, a saved finish of 5000 becomes 1060.
    d.LastGiveMoneyTime = std::clamp<std::int64_t>(raw.LastGiveMoneyTime, 0, MAX_TIME);
    d.CoolDownFinishTime = std::clamp<std::int64_t>(
        raw.CoolDownFinishTime, 0, CoolDown::FinishFrom(d.LastGiveMoneyTime, coolDownSeconds));
    if (d != raw)
        Log::Error(
            "{}: saved cool-down out of range (finish {}, last payout {}); read as finish {}, last payout {}",
            stationId, raw.CoolDownFinishTime, raw.LastGiveMoneyTime, d.CoolDownFinishTime,
            d.LastGiveMoneyTime);
    return d;
}

}  // namespace tt
