/*
 * Publishes the floor rectangle and its flight ceiling on enable, and withdraws them on disable.
 */
#include "characters/camera_bounds.h"

#include "characters/camera_manager.h"
#include "core/flight_ceiling.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(CameraBounds)

void CameraBounds::Reflect(Reflector& r) {
    r.Field("Center", Center);
    r.Field("Size", Size);
    r.Field("WallTop", WallTop);
}

void CameraBounds::OnEnable() {
    CameraManager::Instance()->SetFloorBounds(this);
    // Both heights are worked out once, here; Min and Max read the transform on each call.
    FlightCeiling::Instance()->Set(this, Max().y, transform()->Position().y + Center.y + WallTop);
}

void CameraBounds::OnDisable() {
    // Another floor may have registered since, so only its own entry is cleared.
    if (CameraManager::IsAvailable() && CameraManager::Instance()->FloorBounds() == this)
        CameraManager::Instance()->SetFloorBounds(nullptr);
    if (FlightCeiling::IsAvailable()) FlightCeiling::Instance()->Clear(this);
}

Vec2 CameraBounds::Min() const {
    const Vec3 c = transform()->Position() + Center;
    // The result's y carries world z.
    return {c.x - 0.5f * Size.x, c.z - 0.5f * Size.z};
}

Vec2 CameraBounds::Max() const {
    const Vec3 c = transform()->Position() + Center;
    return {c.x + 0.5f * Size.x, c.z + 0.5f * Size.z};
}

}  // namespace tt
