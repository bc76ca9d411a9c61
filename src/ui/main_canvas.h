// MainCanvas: marks the screen canvas that holds every panel and warning.
// On its first frame it makes its object survive scene loads, so the panels
// persist across levels. CanvasFinder is a marker with no behaviour. Both
// live on the canvas object for the run.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class MainCanvas : public Component {
public:
    TT_COMPONENT(MainCanvas)
    void Start() override;
};

class CanvasFinder : public Component {
public:
    TT_COMPONENT(CanvasFinder)
};

}  // namespace tt
