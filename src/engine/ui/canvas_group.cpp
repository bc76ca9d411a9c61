/*
 * Answers whether an object may be interacted with by climbing from it to the root and letting the
 * first decisive enabled group settle it. Nothing is cached, so a changed flag counts from the
 * next query. A null object, or a chain without groups, allows interaction.
 */
#include "engine/ui/canvas_group.h"

#include <typeinfo>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/reflector.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("Alpha", alphaValue);
    r.Field("Interactable", interactableValue);
    r.Field("BlocksRaycasts", blocksRaycastsValue);
    r.Field("IgnoreParentGroups", ignoreParents);
}

void CanvasGroup::SetAlpha(float a) {
    alphaValue = math::Clamp01(a);
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        for (const auto& c : g->Components()) {
            // Buttons ask every frame; an exact type test is much cheaper than a failed cast.
            if (typeid(*c) != typeid(CanvasGroup)) continue;
            auto* group = static_cast<const CanvasGroup*>(c.get());
            if (!group->isActiveAndEnabled()) continue;
            // Tested before ignoreParents, so a locked group still blocks when it ignores the
            // groups above it.
            if (!group->interactableValue) return false;
            if (group->ignoreParents) return true;
        }
    }
    return true;
}

}  // namespace tt
