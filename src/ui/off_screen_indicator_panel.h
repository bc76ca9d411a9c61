// OffScreenIndicatorPanel: while shown, makes the screen-edge arrow point at
// one scene object (a newly unlocked product) by giving it an indicator
// target; hiding removes that target again. Lives under the main canvas for
// the run; shown and hidden by the expansion purchase, main thread.
#pragma once
#include "engine/object.h"
#include "ui/base_panel.h"

namespace tt {

class GameObject;
class OffScreenIndicatorTarget;

class OffScreenIndicatorPanel : public BasePanel {
public:
    TT_COMPONENT(OffScreenIndicatorPanel)
    void ShowPanel(PanelData* data) override;
    void HidePanel() override;
    GameObject* TargetObject() const { return targetObject.Get(); }

private:
    Ref<GameObject> targetObject;
    Ref<OffScreenIndicatorTarget> target;
};

}  // namespace tt
