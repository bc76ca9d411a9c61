/*
 * Builds each UiNode from its parent's, so a node already carries the combined effect of
 * everything above it. MakeRoot starts from defaults and MakeChild from a copy of the parent; both
 * then fold in the object's own groups and mask through ApplyGroupsAndMask. The layout must be set
 * before that call, because a mask takes its clip rect from it.
 */
#include "engine/ui/canvas_walker.h"

#include <typeinfo>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace tt {

namespace {

// Exact type tests (the classes are final): the walk runs over every UI node
// for each raycast and each drawn frame, and failed dynamic_casts add up.
void ApplyGroupsAndMask(GameObject* go, UiNode& n) {
    for (const auto& c : go->Components()) {
        Component* comp = c.get();
        const std::type_info& type = typeid(*comp);
        if (type == typeid(RectTransform) || type == typeid(Transform)) continue;
        if (!comp->isActiveAndEnabled()) continue;
        if (type == typeid(CanvasGroup)) {
            auto* g = static_cast<CanvasGroup*>(comp);
            if (g->ignoreParentGroups()) {
                // Replaces the inherited values instead of combining: under a parent alpha of 0.5,
                // a group of 0.8 gives 0.8 here but 0.4 in the other branch. The clip rect is
                // inherited either way.
                n.alpha = g->alpha();
                n.interactable = g->interactable();
                n.blocksRaycasts = g->blocksRaycasts();
            } else {
                n.alpha *= g->alpha();
                n.interactable = n.interactable && g->interactable();
                n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts();
            }
        } else if (type == typeid(RectMask)) {
            Rect bounds = n.layout.CanvasBounds();
            // clipRect means nothing until clipped is set, so the first mask supplies it whole and
            // nested masks intersect with it.
            n.clipRect = n.clipped ? n.clipRect.Intersect(bounds) : bounds;
            n.clipped = true;
        }
    }
}

}  // namespace

bool CanvasWalker::MakeRoot(Canvas& canvas, UiNode& out) {
    GameObject* go = canvas.gameObject();
    // On failure out is left untouched, so callers must check the result.
    if (!go || !go->activeInHierarchy()) return false;
    out = UiNode{};
    out.gameObject = go;
    out.rectTransform = canvas.rectTransform();
    out.canvas = &canvas;
    out.layout = canvas.RootLayout();
    ApplyGroupsAndMask(go, out);
    return true;
}

void CanvasWalker::MakeChild(GameObject* child, const UiNode& parent, UiNode& out) {
    out = parent;
    out.gameObject = child;
    out.depth = parent.depth + 1;
    // The copied pointer belongs to the parent; left in place, a plain object would be laid out a
    // second time with its parent's rect.
    out.rectTransform = nullptr;
    for (const auto& c : child->Components())
        if (typeid(*c) == typeid(RectTransform)) {
            out.rectTransform = static_cast<RectTransform*>(c.get());
            break;
        }
    if (out.rectTransform) out.layout = out.rectTransform->LayoutIn(parent.layout);
    ApplyGroupsAndMask(child, out);
}

}  // namespace tt
