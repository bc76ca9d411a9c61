/*
 * Adds a line-of-sight condition and a navigation cutter to the base expendable. Payment is
 * accepted and continued only while CheckExtraConditions holds, and SetState then either applies
 * the result at once or animates the new area and ends in FinishOpening.
 */
#include "expansion/tile_expendable.h"

#include "carry/carry_controller.h"
#include "engine/game_object.h"
#include "engine/nav_cutter.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "interactables/interaction_manager.h"
#include "interactables/interactor_sight.h"

namespace tt {

TT_REGISTER_COMPONENT(TileExpendable)

void TileExpendable::Reflect(Reflector& r) {
    Expendable::Reflect(r);
    r.Field("SeeArea", SeeArea);
    r.Field("Ground", Ground);
}

void TileExpendable::Initialize() {
    if (isInitialize) return;
    // SetState relies on ownCutter, so it is found before the base initialisation runs.
    ownCutter = GetComponent<NavCutter>();
    Expendable::Initialize();
}

bool TileExpendable::AcceptsNow(IInteractor* interactor) {
    return CanPay() && CheckExtraConditions(interactor);
}

bool TileExpendable::CheckExtraConditions(IInteractor* interactor) {
    const InteractionData* data = interactionData();
    // The assignment is intended: a beacon counts as seeing, and canInteractorSee records that.
    if (data && data->isUseBeacon) return canInteractorSee = true;
    canInteractorSee = InteractorSight::Sees(interactor, SeeArea.Get(), true);
    return canInteractorSee;
}

TileExpendable::AfterWait TileExpendable::DecideAfterWait(IInteractor* interactor) {
    // Standing on a tile keeps the wait going until she is in place and sees it.
    if (InteractionManager::CheckInRange(interactor->carryController()->transform(), this, true) &&
        CheckExtraConditions(interactor))
        return AfterWait::Pay;
    return AfterWait::WaitAgain;
}

void TileExpendable::SetState(bool expended, bool animated) {
    Expendable::SetState(expended, animated);
    // Without animation the cutter simply mirrors the state, blocking while locked, and
    // FinishOpening is not run.
    if (!animated) {
        if (NavCutter* cutter = ownCutter.Get()) cutter->SetEnabled(!expended);
        return;
    }
    GameObject* part = unlockedPart.Get();
    if (!part) {
        FinishOpening();
        return;
    }
    Transform* t = part->transform();
    t->SetLocalScale(Vec3(0.001f));
    part->SetActive(expended);
    // The tile may be destroyed before the tween completes, so the callback holds a Ref and does
    // nothing once it is null.
    Ref<TileExpendable> self = this;
    Tween::Scale(t, 1.0f, OPEN_SECONDS).SetEase(Ease::InOutElastic).OnComplete([self] {
        if (TileExpendable* s = self.Get()) s->FinishOpening();
    });
}

void TileExpendable::FinishOpening() {
    PlayOpenParticle();
    RefreshCutters();
    if (NavCutter* cutter = ownCutter.Get()) {
        // The grid is re-read with the new stations standing before the area opens.
        cutter->Refresh();
        cutter->SetEnabled(false);
    }
    Expend();
}

}  // namespace tt
