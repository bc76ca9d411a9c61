#include "characters/cutaway_wall.h"

#include <cmath>

#include "characters/camera_bounds.h"
#include "characters/camera_manager.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(CutawayWall)

namespace {
// A wall this close to lying across the view counts as facing the camera.
constexpr float ACROSS_VIEW = 0.9f;
}  // namespace

void CutawayWall::Start() {
    const CameraBounds* bounds = CameraManager::Instance()->FloorBounds();
    if (!bounds) return;
    const float centreZ = 0.5f * (bounds->Min().y + bounds->Max().y);
    Transform* t = transform();
    if (std::fabs(t->Right().x) < ACROSS_VIEW || t->Position().z >= centreZ) return;
    Vec3 scale = t->LocalScale();
    scale.y *= LowHeightShare;
    t->SetLocalScale(scale);
    cutAway = true;
}

}  // namespace tt
