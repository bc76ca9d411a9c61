// CanvasWalker: visits a canvas's active UI tree in draw order (parent
// before children, earlier siblings before later ones), computing each
// node's layout, alpha, interactable/raycast flags and clip rect top-down.
// The renderer draws in this order and the UiSystem raycasts with it (the
// last node hit is the top-most), so "make it the last sibling" brings an
// object to the front for both. The visitor must not change the hierarchy.
#pragma once
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_geometry.h"

namespace tt {

class Canvas;
class RectTransform;

struct UiNode {
    GameObject* gameObject = nullptr;
    // Null for a plain object inside the tree: it takes its parent's layout.
    RectTransform* rectTransform = nullptr;
    // The root canvas being walked.
    Canvas* canvas = nullptr;
    RectLayout layout;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Clip rect in canvas units when a RectMask is on the node or above it.
    bool clipped = false;
    Rect clipRect;
    int depth = 0;
};

class CanvasWalker {
public:
    // visit(const UiNode&) for the canvas object and every active descendant.
    template <class F>
    static void Walk(Canvas& canvas, F&& visit) {
        UiNode root;
        if (!MakeRoot(canvas, root)) return;
        VisitTree(root, visit);
    }

    static bool MakeRoot(Canvas& canvas, UiNode& out);
    static void MakeChild(GameObject* child, const UiNode& parent, UiNode& out);

private:
    template <class F>
    static void VisitTree(const UiNode& node, F& visit) {
        visit(static_cast<const UiNode&>(node));
        const auto& kids = node.gameObject->transform()->Children();
        for (std::size_t i = 0; i < kids.size(); ++i) {
            GameObject* child = kids[i]->gameObject();
            if (!child->activeInHierarchy() || child->IsDestroyPending()) continue;
            UiNode n;
            MakeChild(child, node, n);
            VisitTree(n, visit);
        }
    }
};

}  // namespace tt
