// CanvasGroup: fades and locks a whole UI subtree at once (panel fades,
// staff panels that must not be pressed while they animate). Alpha multiplies
// down the tree, interactable and blocksRaycasts are and-ed, unless a group
// ignores its parent groups. Read by the canvas walk (drawing, raycasts) and
// by Button; set from any phase, typically by tweens and panels.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class CanvasGroup final : public Component {
public:
    TT_COMPONENT(CanvasGroup)
    void Reflect(Reflector& r) override;

    float alpha() const { return alphaValue; }
    void SetAlpha(float a);
    bool interactable() const { return interactableValue; }
    void SetInteractable(bool v) { interactableValue = v; }
    bool blocksRaycasts() const { return blocksRaycastsValue; }
    void SetBlocksRaycasts(bool v) { blocksRaycastsValue = v; }
    bool ignoreParentGroups() const { return ignoreParents; }
    void SetIgnoreParentGroups(bool v) { ignoreParents = v; }

    // Whether the groups on an object and its ancestors allow interaction.
    static bool GroupsAllowInteraction(const GameObject* go);

private:
    float alphaValue = 1.0f;
    bool interactableValue = true;
    bool blocksRaycastsValue = true;
    bool ignoreParents = false;
};

}  // namespace tt
