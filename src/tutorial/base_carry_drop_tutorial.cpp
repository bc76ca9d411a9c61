/*
 * Runs one guided step from display to completion. ShowTutorial keeps the callback, subscribes to
 * the manager's signal and aims the markers; the matching signal then calls the callback,
 * unsubscribes, has the next step checked and turns the beacon off. The stored callback doubles as
 * the mark that the step is running.
 */
#include "tutorial/base_carry_drop_tutorial.h"

#include "engine/log.h"
#include "engine/transform.h"
#include "interactables/interactable.h"
#include "interactables/interaction_manager.h"
#include "tutorial/character_routing_arrow.h"
#include "tutorial/point_to_object_arrow.h"
#include "tutorial/spawn_text.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

bool BaseCarryDropTutorial::CheckTutorialCompleteState(TutorialType type) {
    return TutorialManager::IsAvailable() && TutorialManager::Instance()->CheckTutorialPlaying(type);
}

void BaseCarryDropTutorial::ShowTutorial(Action done) {
    Begin(std::move(done));
    PointAtTarget(false);
}

void BaseCarryDropTutorial::Begin(Action done) {
    callback = std::move(done);
    TutorialManager* manager = TutorialManager::Instance();
    // Showing the step twice would otherwise leave two listeners; a subscription of 0 means there
    // is none.
    if (subscription) manager->OnTutorialComplete.Unsubscribe(subscription);
    subscription =
        manager->OnTutorialComplete.Subscribe([this](TutorialType type) { OnTutorialFinish(type); });
}

// When this returns false, the callback has already run and the next step may have been checked,
// so the caller must not go on setting up this one.
bool BaseCarryDropTutorial::PointAtTarget(bool hideNearTarget) {
    Interactable* station = InteractionManager::Instance()->GetInteractableById(InteractableId());
    if (!station) {
        // The lookup has logged the id; without a target the step can only be skipped.
        Log::Error("tutorial: step {} has no station '{}' to point at; it counts as done", EnumName(Type()),
                   InteractableId());
        OnTutorialFinish(Type());
        return false;
    }
    interactable = station;
    const InteractionData* data = station->interactionData();
    isUseBeacon = data && data->isUseBeacon;
    Transform* area = station->interactionArea.Get();
    // A beacon station is marked at its interaction area; without a beacon or an area, the
    // station's own position is used.
    targetPos = (isUseBeacon && area) ? area->Position() : station->transform()->Position();
    if (isUseBeacon) station->SetTutorialBeaconIndicatorState(true);
    CharacterRoutingArrow::PointToObject(targetPos, hideNearTarget);
    PointToObjectArrow::PointToObject(targetPos, 4.0f, 0.0f);
    return true;
}

void BaseCarryDropTutorial::OnTutorialFinish(TutorialType type) {
    // An empty callback means the step is not running, so a repeated signal does nothing.
    if (type != Type() || !callback) return;
    End();
    // The next type is the one numbered one higher, so the order of the enum decides which step
    // follows.
    if (TutorialManager::IsAvailable())
        TutorialManager::Instance()->CheckTutorial(static_cast<TutorialType>(static_cast<int>(Type()) + 1));
    BeaconOff();
}

void BaseCarryDropTutorial::End() {
    // The member is emptied before the call, so a completion signal raised inside the callback
    // cannot finish the step a second time.
    Action done = std::move(callback);
    callback = {};
    if (done) done();
    if (subscription && TutorialManager::IsAvailable())
        TutorialManager::Instance()->OnTutorialComplete.Unsubscribe(subscription);
    subscription = 0;
}

void BaseCarryDropTutorial::BeaconOff() {
    // The station may have been destroyed since the step began, so the reference is resolved again
    // here.
    if (Interactable* station = interactable.Get(); station && isUseBeacon)
        station->SetTutorialBeaconIndicatorState(false);
}

void BaseCarryDropTutorial::StopMarkers() {
    CharacterRoutingArrow::StopArrowMove();
    PointToObjectArrow::StopArrowMove();
    SpawnText::HideSpawnText();
}

}  // namespace tt
