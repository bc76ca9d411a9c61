/*
 * Tries the remembered controller first and scans the cached list when that one is no longer
 * running, keeping the first match in list order. A change of skin is therefore noticed at the
 * next request.
 */
#include "characters/character_animation_controller.h"

#include "engine/animator.h"
#include "engine/game_object.h"

namespace tt {

TT_REGISTER_COMPONENT(CharacterAnimationController)

bool CharacterAnimationController::IsRunning(IAnimationController* controller) {
    Animator* a = controller ? controller->GetAnimator() : nullptr;
    return a && a->isActiveAndEnabled();
}

void CharacterAnimationController::Refresh() {
    cached = true;
    controllers.clear();
    for (IAnimationController* c : gameObject()->GetComponentsInChildren<IAnimationController>(true))
        controllers.emplace_back(c);
}

IAnimationController* CharacterAnimationController::ActiveAnimationController() {
    if (IsRunning(activeController.Get())) return activeController.Get();
    // The flag marks the search as done even when it found nothing, so an empty list is not
    // searched again.
    if (!cached) Refresh();
    activeController = nullptr;
    for (const Ref<IAnimationController>& c : controllers) {
        if (IsRunning(c.Get())) {
            activeController = c;
            break;
        }
    }
    return activeController.Get();
}

}  // namespace tt
