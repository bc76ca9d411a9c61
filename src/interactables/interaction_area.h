// InteractionArea: marks the point a beacon station is measured from, where
// its beacon icon stands and AI characters walk to. No behaviour; placed in
// station blueprints beside the station's interactionArea reference.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class InteractionArea : public Component {
public:
    TT_COMPONENT(InteractionArea)
};

}  // namespace tt
