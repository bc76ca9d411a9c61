// IKInteractable: the HR desk. Standing at the shop's desk opens the hire
// panel, at the atelier's the staff-upgrade panel, through StationPanels (one
// station panel at a time, walking out closes it, closed by her it stays shut
// until she steps off and back); while it is open the desk starts nothing, and
// 3 s after it closes the desk ends the interaction. The indicator shows while
// a hire (price up to the balance) or an upgrade (price below it) is
// affordable. A level change, a pause or the desk going away closes its panel.
// Lives on a level object; main thread.
#pragma once
#include <optional>
#include <vector>

#include "core/station_types.h"
#include "core/ui_types.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "expansion/staff_buffs.h"
#include "interactables/interactable.h"

namespace tt {

class IKInteractable : public Interactable {
public:
    TT_COMPONENT(IKInteractable)
    static constexpr float END_AFTER_CLOSE_SECONDS = 3.0f;
    static constexpr float SHOW_CAMERA_WAIT_SECONDS = 2.0f;
    static constexpr float REVEAL_DELAY_SECONDS = 0.5f;
    static constexpr float REVEAL_SECONDS = 1.0f;

    void Reflect(Reflector& r) override;
    InteractableType interactableType() const override { return InteractableType::HRTable; }
    bool showFillBar() const override { return false; }
    tt::StationType StationType() const { return stationType; }

    void OnEnable() override;
    void OnDisable() override;
    // Only the player, and only while no panel of this desk is open.
    bool LoadInteraction(IInteractor* interactor) override;
    void StartInteraction(IInteractor* interactor, Action callback) override;

    // The desk's area was bought: the camera looks at it while it scales in.
    void ShowInteractableObjectWithAnim();
    // Shows the indicator when something here is affordable with totalMoney; answers it.
    bool CheckIndicatorStatus(int totalMoney);
    bool IsHireAffordable(int totalMoney) const;
    bool IsUpgradeAffordable(int totalMoney) const;
    // The price of the cheapest row its panel sells now; -1 when it sells nothing.
    int CheapestOffer() const;
    // The panel this desk opens; none for a desk of neither kind.
    std::optional<PopupType> PanelType() const;
    bool IsPanelOpen() const { return ignoreInteraction; }

    // ---- authored ----
    tt::StationType stationType = tt::StationType::None;
    Ref<GameObject> indicatorObject;
    std::vector<ExtraStaff> extraStaffs;
    std::vector<StaffBuff> staffBuffs;

    // ---- runtime ----
    std::optional<Vec3> defaultScale;
    tt::StationType staffStation = tt::StationType::Shop;
    tt::StationType upgradeStation = tt::StationType::Atelier;
    bool ignoreInteraction = false;

private:
    void OpenPanel(IInteractor* interactor);
    Action CloseActionFor(IInteractor* interactor);
    void OnPanelClosed(Ref<IInteractor> interactor);
    // Closes this desk's open panel (its close action frees the desk).
    void CloseOpenPanel();
    static Routine EndLater(Ref<IKInteractable> self, Ref<IInteractor> interactor);

    int showing = 0;  // counts showings: a late close action of an earlier one is ignored
};

}  // namespace tt
