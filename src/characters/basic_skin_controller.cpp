/*
 * Chooses one active direct child as the skin and keeps it for ActiveSkin, so later activations go
 * unseen until SetSkin runs again.
 */
#include "characters/basic_skin_controller.h"

#include "characters/basic_animation_controller.h"
#include "engine/reflector.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(BasicSkinController)

void BasicSkinController::SetSkin(ICharacterController* /*characterController*/) {
    activeSkin = nullptr;
    for (Transform* child : transform()->Children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        // The child itself is kept, even if the animation controller sits deeper; it also replaces
        // a plain child noted earlier.
        if (child->gameObject()->GetComponentInChildren<BasicAnimationController>()) {
            activeSkin = child->gameObject();
            return;
        }
        if (!activeSkin) activeSkin = child->gameObject();
    }
}

void BasicSkinController::Reflect(Reflector& r) {
    r.Field("ModelFolderPath", modelFolderPath);
    r.Field("ModelPath", modelPath);
}

}  // namespace tt
