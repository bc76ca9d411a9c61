/*
 * Runs the staff desk from the moment the player steps up until her visit ends. LoadInteraction
 * admits her, StartInteraction opens the hire or upgrade panel that fits stationType, and the
 * panel's close action leads through OnPanelClosed to EndLater, which frees the desk and ends the
 * interaction. Two fields tie these steps together: ignoreInteraction marks the desk busy from
 * opening until that end, and showing numbers the openings. Separately, the desk follows the coin
 * balance to switch its indicator.
 */
#include "interactables/ik_interactable.h"

#include "characters/camera_manager.h"
#include "core/level_manager.h"
#include "economy/exchange_service.h"
#include "economy/upgrade_manager.h"
#include "engine/app_events.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "expansion/staff_service.h"
#include "interactables/station_panels.h"
#include "ui/hr_panel_data.h"
#include "ui/panel_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(IKInteractable)

void IKInteractable::Reflect(Reflector& r) {
    Interactable::Reflect(r);
    r.Field("StationType", stationType);
    r.Field("IndicatorObject", indicatorObject);
    r.Field("ExtraStaffs", extraStaffs);
    r.Field("StaffBuffs", staffBuffs);
}

void IKInteractable::OnEnable() {
    Interactable::OnEnable();
    CheckIndicatorStatus(ExchangeService::GetValue(CurrencyType::Coin, 0));
    Listen(ExchangeService::OnDoExchange(CurrencyType::Coin),
           [this](CurrencyType, int, int total) { CheckIndicatorStatus(total); });
    Listen(LevelManager::Instance()->BeforeLevelLoad, [this] { CloseOpenPanel(); });
    Listen(World::Current().App().OnApplicationPause, [this](bool paused) {
        if (paused) CloseOpenPanel();
    });
}

// The panel is closed before the flag is cleared, because CloseOpenPanel returns at once when
// ignoreInteraction is false and the panel would stay up without its desk.
void IKInteractable::OnDisable() {
    CloseOpenPanel();
    // A close routine cannot run on an inactive desk: it is free at once.
    ignoreInteraction = false;
    Interactable::OnDisable();
}

std::optional<PopupType> IKInteractable::PanelType() const {
    if (stationType == staffStation) return PopupType::HRBuyStaffPanel;
    if (stationType == upgradeStation) return PopupType::HRUpgradeStaffPanel;
    return std::nullopt;
}

bool IKInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor || interactor->characterType() != CharacterType::Saler) return false;
    if (!IsAvailable()) return false;
    // Closed while she stood here: not again until she has stepped off and back.
    if (!StationPanels::Instance()->MayOpen(this, interactor)) return false;
    return Interactable::LoadInteraction(interactor);
}

void IKInteractable::StartInteraction(IInteractor* interactor, Action callback) {
    // While its panel is open the desk does nothing: the interaction stays loaded.
    if (ignoreInteraction) return;
    OpenPanel(interactor);
    PlayHaptic(interactor);
    if (callback) callback();
}

void IKInteractable::OpenPanel(IInteractor* interactor) {
    const std::optional<PopupType> type = PanelType();
    if (!type || !PanelManager::IsAvailable()) return;
    PanelManager* panels = PanelManager::Instance();
    if (panels->IsPanelShowed(*type, true)) return;
    if (!panels->CanShow(*type)) {
        Log::Error("{}: no panel to open", InteractionId);
        return;
    }
    ignoreInteraction = true;
    // Raised before CloseActionFor reads it, so the action carries this opening's number: the
    // first opening is 1, and once a second makes it 2, a leftover action holding 1 does nothing.
    ++showing;
    PlayBeaconInteractEffect(interactor);
    // Through the station panels: another station's panel closes first, and
    // walking out of range closes this one.
    StationPanels* stationPanels = StationPanels::Instance();
    BasePanel* shown = nullptr;
    if (*type == PopupType::HRBuyStaffPanel) {
        // The data lives on this stack frame, so the pointer handed to Show is good until this
        // block ends and must not be kept.
        HRStaffPanelData data;
        data.StaffIds = StaffService::Instance()->GetAllStaffIdsByStationType(stationType);
        data.ExtraStaffs = extraStaffs;
        data.OnClose = CloseActionFor(interactor);
        shown = stationPanels->Show(this, interactor, *type, &data);
    } else {
        HRUpgradePanelData data;
        data.StationType = stationType;
        data.StaffBuffs = staffBuffs;
        data.OnClose = CloseActionFor(interactor);
        shown = stationPanels->Show(this, interactor, *type, &data);
    }
    // Nothing showed, so no close action will come to free the desk.
    if (!shown) ignoreInteraction = false;
}

// Holds references instead of raw pointers because the action may outlive the desk or the
// character; if the desk is gone, it does nothing.
Action IKInteractable::CloseActionFor(IInteractor* interactor) {
    Ref<IKInteractable> self(this);
    Ref<IInteractor> who(interactor);
    const int shown = showing;
    return [self, who, shown] {
        if (IKInteractable* desk = self.Get(); desk && desk->showing == shown) desk->OnPanelClosed(who);
    };
}

// ignoreInteraction stays set through the wait in EndLater, so StartInteraction keeps refusing and
// IsPanelOpen still answers true for those 3 seconds. The indicator is refreshed first, since a
// purchase can change the cheapest offer as well as the balance.
void IKInteractable::OnPanelClosed(Ref<IInteractor> interactor) {
    CheckIndicatorStatus(ExchangeService::GetValue(CurrencyType::Coin, 0));
    if (!gameObject()->activeInHierarchy()) {
        ignoreInteraction = false;
        return;
    }
    StartCoroutine(EndLater(Ref<IKInteractable>(this), interactor));
}

Routine IKInteractable::EndLater(Ref<IKInteractable> self, Ref<IInteractor> interactor) {
    co_await WaitForSeconds(END_AFTER_CLOSE_SECONDS);
    IKInteractable* desk = self.Get();
    if (!desk) co_return;
    desk->ignoreInteraction = false;
    // Her interaction may have ended during the wait, so it is ended here only if still loaded.
    // The qualified call goes straight to the base version, past any override.
    if (IInteractor* who = interactor.Get(); who && desk->IsLoadedFor(who))
        desk->Interactable::EndInteraction(who, true, {});
}

// The flag check keeps an idle desk from hiding a panel of the same type that another desk opened.
void IKInteractable::CloseOpenPanel() {
    if (!ignoreInteraction || !PanelManager::IsAvailable()) return;
    const std::optional<PopupType> type = PanelType();
    if (type && PanelManager::Instance()->IsPanelShowed(*type, false)) PanelManager::Instance()->Hide(*type);
}

bool IKInteractable::IsHireAffordable(int totalMoney) const {
    if (stationType != staffStation || !StaffService::IsAvailable()) return false;
    const int cheapest = StaffService::Instance()->CheapestHireablePrice(stationType);
    return cheapest >= 0 && totalMoney >= cheapest;
}

// The balance must exceed the price here, while a hire accepts an exact match: with 100 coins, a
// 100-coin hire lights the indicator, but a 100-coin upgrade needs 101. A negative price means
// there is nothing to sell.
bool IKInteractable::IsUpgradeAffordable(int totalMoney) const {
    if (stationType != upgradeStation) return false;
    const int cheapest = UpgradeManager::Instance()->CheapestUpgradePrice(stationType);
    return cheapest >= 0 && cheapest < totalMoney;
}

int IKInteractable::CheapestOffer() const {
    if (stationType == staffStation && StaffService::IsAvailable())
        return StaffService::Instance()->CheapestHireablePrice(stationType);
    if (stationType == upgradeStation && UpgradeManager::IsAvailable())
        return UpgradeManager::Instance()->CheapestUpgradePrice(stationType);
    return -1;
}

bool IKInteractable::CheckIndicatorStatus(int totalMoney) {
    const bool show = IsHireAffordable(totalMoney) || IsUpgradeAffordable(totalMoney);
    if (GameObject* indicator = indicatorObject.Get(); indicator && indicator->activeSelf() != show)
        indicator->SetActive(show);
    return show;
}

void IKInteractable::ShowInteractableObjectWithAnim() {
    Transform* t = transform();
    // Remembered on the first reveal, before the scale is zeroed; a later call made mid-animation
    // would otherwise take a half-grown size as the full one.
    if (!defaultScale) defaultScale = t->LocalScale();
    t->SetLocalScale(Vec3(0.0f));
    if (CameraManager::IsAvailable())
        CameraManager::Instance()->ShowWithCam(gameObject(), SHOW_CAMERA_WAIT_SECONDS);
    Ref<IKInteractable> self(this);
    Tween::Scale(t, *defaultScale, REVEAL_SECONDS)
        .SetDelay(REVEAL_DELAY_SECONDS)
        .SetEase(Ease::InOutElastic)
        .OnComplete([self] {
            if (IKInteractable* desk = self.Get()) desk->OnExpend();
        });
}

}  // namespace tt
