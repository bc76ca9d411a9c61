// PanelInteractable: a station that opens a screen panel after the fill bar
// (the ATM's reward panel, the tip box). The interaction stays loaded while
// the panel is open, so standing there never opens it twice, and ends 3 s
// after the panel closes; then the station may be used again. It keeps the
// panel's advertised reward cool-down as its saved record. Lives on a station
// object of the level; main thread, game-logic phases.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/saveable_interactable.h"
#include "core/ui_types.h"
#include "engine/function.h"
#include "engine/log_once.h"
#include "interactables/interactable.h"

namespace tt {

// The saved record: when the reward's cool-down ends and when it last paid.
struct CoolDownSaveData {
    std::int64_t CoolDownFinishTime = 0;
    std::int64_t LastGiveMoneyTime = 0;
    bool operator==(const CoolDownSaveData&) const = default;
};

class PanelInteractable : public Interactable, public ISaveableInteractable {
public:
    static constexpr float END_AFTER_CLOSE_SECONDS = 3.0f;
    static constexpr int DEFAULT_BASE_MONEY = 100;

    void Reflect(Reflector& r) override;

    // ---- authored ----
    InteractableType kind = InteractableType::ATMPanel;
    PopupType popupType = PopupType::ATMPanel;
    int coolDownForAdd = 0;  // seconds between two paid rewards
    int baseMoney = DEFAULT_BASE_MONEY;

    // ---- runtime (seconds since 1970) ----
    std::int64_t lastGiveMoneyTime = 0;
    std::int64_t cooldownFinishTime = 0;
    bool isPanelShowing = false;

    // ---- station protocol ----
    InteractableType interactableType() const override { return kind; }
    bool showFillBar() const override { return true; }
    void OnEnable() override;
    void OnDestroy() override;
    void LoadData() override;
    // Only the player, only while the panel is closed and can be shown.
    bool LoadInteraction(IInteractor* interactor) override;
    // Opens the panel; the interaction stays loaded until it has closed.
    void StartInteraction(IInteractor* interactor, Action callback) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;
    virtual void OpenPanel(IInteractor* interactor);

    // The panel has closed: the station is free again, the interaction ends
    // END_AFTER_CLOSE_SECONDS later (the player has stepped off by then).
    void OnPanelClosed(IInteractor* interactor);
    // The panel's reward was paid now: the cool-down of waitSeconds starts and
    // the record is written at once.
    void RecordReward(int waitSeconds);
    // The close action a panel runs when it hides.
    Action CloseActionFor(IInteractor* interactor);

    // ---- saving ----
    std::string ID() const override { return InteractionId; }
    void WriteID(std::string& out) const override { out = InteractionId; }
    void WriteSerializedData(std::string& out) const override;
    std::string GetSerializedData() const override;
    // The record's times, each within [0, the 32-bit timestamp range] and the
    // finish no more than one cool-down after the last payout; a record that
    // needed clamping is logged once with the station id. Nothing (logged)
    // when the text is not a {CoolDownFinishTime, LastGiveMoneyTime} object.
    static std::optional<CoolDownSaveData> ParseRecord(const std::string& text, const std::string& stationId,
                                                       int coolDownSeconds);

protected:
    // The cool-down the record is checked against (the ATM's for its panel station).
    virtual int RecordCoolDown() const { return coolDownForAdd; }
    LogOnce noPanelLog;

private:
    static Routine EndLater(Ref<PanelInteractable> self, Ref<IInteractor> interactor);
};

}  // namespace tt
