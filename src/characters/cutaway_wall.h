// CutawayWall: a wall section that stands low when it is on the camera's
// side of the floor, so the saleswoman and her stack are never hidden behind
// it; walls on the other sides keep their full height. Decided once on the
// first frame from the level's CameraBounds (the play camera always looks
// along +Z), so the wall keeps blocking the way. Lives on Level/Wall objects.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/reflector.h"

namespace tt {

class CutawayWall : public Component {
public:
    TT_COMPONENT(CutawayWall)
    void Reflect(Reflector& r) override { r.Field("LowHeightShare", LowHeightShare); }
    void Start() override;
    bool IsCutAway() const { return cutAway; }

    // Share of its authored height a camera-side wall keeps.
    float LowHeightShare = 0.35f;

private:
    bool cutAway = false;
};

}  // namespace tt
