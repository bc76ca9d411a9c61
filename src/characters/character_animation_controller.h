// CharacterAnimationController: the character's way to its shown skin's
// animation controller. Keeps the controllers of every skin below the
// character (inactive ones included, looked up once) and answers the one
// whose Animator is active and enabled, remembering it while it stays so.
// Component on the character root; call from any game phase.
#pragma once
#include <vector>

#include "characters/ianimation_controller.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class CharacterAnimationController : public Component {
public:
    TT_COMPONENT(CharacterAnimationController)

    // Null when no skin's Animator is running.
    IAnimationController* ActiveAnimationController();
    // Looks the skins' controllers up again (skins added after the first call).
    void Refresh();

private:
    static bool IsRunning(IAnimationController* controller);
    std::vector<Ref<IAnimationController>> controllers;
    Ref<IAnimationController> activeController;
    bool cached = false;
};

}  // namespace tt
