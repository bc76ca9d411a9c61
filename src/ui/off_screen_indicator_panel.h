// OffScreenIndicatorPanel: while shown, makes the screen-edge arrow point at
// newly unlocked products by giving each an indicator target; every show
// adds one (several products can be pointed at together), RemoveTarget takes
// one away and hides the panel after the last, hiding removes them all.
// Lives under the main canvas for the run; used by the new-item label, main thread.
#pragma once
#include <vector>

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
    // The object pointed at last, or null.
    GameObject* TargetObject() const;
    int TargetCount() const;
    // Stops pointing at go; hides the panel when nothing is left to point at.
    void RemoveTarget(GameObject* go);

private:
    struct Pointed {
        Ref<GameObject> object;
        Ref<OffScreenIndicatorTarget> target;
    };
    std::vector<Pointed> targets;
};

}  // namespace tt
