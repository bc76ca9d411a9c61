// HideParentPanelOnClick: on a panel's dimmed background, closes the panel
// through PanelManager when the background itself is pressed or clicked
// (presses on the framed content above it never reach it). Added by
// BasePanel on creation; receives pointer events in frame phase 1.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "engine/ui/pointer_handlers.h"

namespace tt {

class BasePanel;

class HideParentPanelOnClick : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    TT_COMPONENT(HideParentPanelOnClick)
    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    BasePanel* parentPanel() const { return parent.Get(); }

private:
    void HideParent();
    Ref<BasePanel> parent;
};

}  // namespace tt
