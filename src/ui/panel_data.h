// PanelData: the payload handed to a panel when it is shown. The base is
// empty; a panel that needs more declares a subclass and casts the payload it
// receives (a wrong or null payload is logged and ignored by the panel).
// Owned by the caller of PanelManager::Show for the duration of that call.
#pragma once
#include "engine/function.h"
#include "engine/object.h"

namespace tt {

class GameObject;

class PanelData {
public:
    virtual ~PanelData() = default;
};

class SwitchSceenePanelData : public PanelData {
public:
    Action OnClose;
};

class OffScreenIndicatorPanelData : public PanelData {
public:
    Ref<GameObject> TargetObject;
};

}  // namespace tt
