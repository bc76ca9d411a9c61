// PersistentObject: marks its object to survive scene loads as soon as it
// wakes, so a scene can place managers that must outlive the level scenes
// (the start-up scene's manager objects).
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class PersistentObject : public Component {
public:
    TT_COMPONENT(PersistentObject)
    void Awake() override;
};

}  // namespace tt
