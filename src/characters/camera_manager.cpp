/*
 * Decides what the play camera follows and moves it there frame by frame. A controller registers
 * its camera under a kind when enabled; a followed object then writes its transform into the
 * current camera's controller, whose LateUpdate glides to a place given by the floor framing or,
 * without bounds, by a fixed offset. That target slot is shared: a follower empties it on disable
 * only while it still holds its own transform, which is how a brief look elsewhere hands the view
 * back to the player. Label components copy the camera's orientation separately.
 */
#include "characters/camera_manager.h"

#include <cmath>

#include "characters/camera_bounds.h"
#include "characters/camera_framing.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/level_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "interactables/iinteractor.h"
#include "interactables/interaction_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(CameraManager)
TT_REGISTER_COMPONENT(CameraController)
TT_REGISTER_COMPONENT(FollowedObjectByCamera)
TT_REGISTER_COMPONENT(LookAtCamera)
TT_REGISTER_COMPONENT(WorldCanvasBillboard)

// ---- CameraManager ----

void CameraManager::OnEnable() {
    // The cached follower belongs to the outgoing level's character; emptying it makes
    // PlayerFollow look the main interactor up again.
    Listen(LevelManager::Instance()->BeforeLevelLoad,
           [this] { mainCharacterFollowedObjectByCamera.Reset(); });
    Listen(UpgradeManager::Instance()->OnShowCharacter, [this](ICharacterController* cc, float delaySeconds) {
        // The interface gives no game object, so a cross cast to Component finds it; a controller
        // that is not a component is ignored.
        if (auto* character = dynamic_cast<Component*>(cc))
            ShowWithCam(character->gameObject(), delaySeconds);
    });
}

void CameraManager::SetCamera(CameraType type, Camera* camera) {
    cameras[type] = camera;
}

void CameraManager::SetFloorBounds(CameraBounds* bounds) {
    floorBounds = bounds;
}

CameraBounds* CameraManager::FloorBounds() const {
    return floorBounds.Get();
}

void CameraManager::AddInterest(Transform* marker) {
    // Markers destroyed since the last call are dropped first, so the list does not grow with dead
    // entries. Erasing keeps the order of the rest, which decides priority in ActiveInterest.
    std::erase_if(interests, [](const Ref<Transform>& t) { return !t; });
    for (const Ref<Transform>& t : interests)
        if (t.Get() == marker) return;
    interests.emplace_back(marker);
}

const Transform* CameraManager::ActiveInterest() const {
    for (const Ref<Transform>& t : interests)
        if (const Transform* m = t.Get(); m && m->gameObject()->activeInHierarchy()) return m;
    return nullptr;
}

Camera* CameraManager::GetCamera(CameraType type) {
    // Looked up with find because indexing would insert an empty entry for an unknown kind.
    auto it = cameras.find(type);
    return it == cameras.end() ? nullptr : it->second.Get();
}

void CameraManager::ChangeActiveCamera(CameraType type) {
    activeCameraType = type;
    // Enabling one kind disables the others in the same pass. If nothing is registered for the
    // kind, every registered camera ends up disabled.
    for (auto& [kind, cam] : cameras)
        if (Camera* c = cam.Get()) c->SetEnabled(kind == type);
}

FollowedObjectByCamera* CameraManager::PlayerFollow() {
    // Resolved on demand and kept; while no main interactor exists the result stays null and the
    // next call tries again.
    if (!mainCharacterFollowedObjectByCamera && InteractionManager::IsAvailable()) {
        if (IInteractor* main = InteractionManager::Instance()->GetMainInteractor())
            if (auto* c = dynamic_cast<Component*>(main))
                mainCharacterFollowedObjectByCamera = c->GetComponent<FollowedObjectByCamera>();
    }
    return mainCharacterFollowedObjectByCamera.Get();
}

void CameraManager::ShowWithCam(GameObject* go, float delaySeconds) {
    if (!go) return;
    // The player lets go before the new object claims the camera. When go is the player itself,
    // the lines below enable the same component again.
    if (FollowedObjectByCamera* player = PlayerFollow()) player->SetEnabled(false);
    auto* follow = go->GetComponent<FollowedObjectByCamera>();
    if (!follow) follow = go->AddComponent<FollowedObjectByCamera>();
    follow->SetEnabled(true);
    follow->FollowThisObject();
    StartCoroutine(ReturnToPlayer(this, follow, delaySeconds));
}

Routine CameraManager::ReturnToPlayer(Ref<CameraManager> self, Ref<FollowedObjectByCamera> shown,
                                      float delaySeconds) {
    co_await WaitForSeconds(delaySeconds);
    if (!self) co_return;
    // The shown object is switched off before the player is switched on: if both are the same
    // component, the reverse order would leave it disabled.
    if (shown) shown->SetEnabled(false);
    if (FollowedObjectByCamera* player = self->PlayerFollow()) {
        player->SetEnabled(true);
        player->FollowThisObject();
    }
}

// ---- CameraController ----

void CameraController::Reflect(Reflector& r) {
    r.Field("OffsetX", offsetX);
    r.Field("OffsetY", offsetY);
    r.Field("OffsetZ", offsetZ);
    r.Field("CameraType", cameraType);
    r.Field("FollowSharpness", FollowSharpness);
    r.Field("MinDistance", MinDistance);
    r.Field("MaxDistance", MaxDistance);
    r.Field("HudTopUnits", HudTopUnits);
    r.Field("HudBottomUnits", HudBottomUnits);
    r.Field("LookAheadShare", LookAheadShare);
}

void CameraController::OnEnable() {
    cameraComponent = GetComponent<Camera>();
    Camera* cam = cameraComponent.Get();
    if (!cam) return;
    CameraManager* manager = CameraManager::Instance();
    Camera* registered = manager->GetCamera(cameraType);
    if (!registered || registered != cam) manager->SetCamera(cameraType, cam);
    // This runs after registration, so a camera that has just become the current one stays enabled
    // and one of another kind goes dark until its kind is activated.
    if (manager->GetCurrentCamera() != cam) cam->SetEnabled(false);
    if (cameraType == ConfigurationService::Configurations().IngameCameraType)
        manager->ChangeActiveCamera(cameraType);
}

float CameraController::ViewAspect() {
    const InputState& in = World::Current().Input();
    if (in.ScreenWidth() <= 0 || in.ScreenHeight() <= 0) return 9.0f / 16.0f;
    return static_cast<float>(in.ScreenWidth()) / static_cast<float>(in.ScreenHeight());
}

Vec3 CameraController::WantedPosition(const Transform& target) const {
    const Vec3 t = target.Position();
    const CameraBounds* bounds = CameraManager::Instance()->FloorBounds();
    const Camera* cam = cameraComponent.Get();
    // Height ignores the target's y, so the fixed view does not bob with it. With the default
    // offsets a target at (2, 0, 3) puts the camera at (2, 15, -4).
    if (!bounds || !cam) return {t.x + offsetX + initialX, offsetY + initialY, t.z + offsetZ + initialZ};
    const CameraFramingInput in = FramingFor(t);
    // The position depends on nothing but the input, so an equal input can reuse the last answer
    // and skip the distance search.
    if (haveLastFraming && in == lastFraming) return lastWanted;
    lastFraming = in;
    lastWanted = CameraFraming::Frame(in).position;
    haveLastFraming = true;
    return lastWanted;
}

CameraFramingInput CameraController::FramingFor(const Vec3& t) const {
    CameraFramingInput in;
    const Vec3 forward = transform()->Forward();
    // Forward is a unit vector, so its downward part is the sine of the pitch: y = -0.5 gives 30
    // degrees. The clamp keeps rounding just past 1 from turning asin into NaN.
    in.pitchDegrees = std::asin(std::clamp(-forward.y, -1.0f, 1.0f)) * math::RAD2DEG;
    if (const Camera* cam = cameraComponent.Get()) in.verticalFovDegrees = cam->FieldOfView;
    in.aspect = ViewAspect();
    if (const CameraBounds* bounds = CameraManager::Instance()->FloorBounds()) {
        in.boundsMin = bounds->Min();
        in.boundsMax = bounds->Max();
    }
    in.target = t;
    if (const Transform* interest = CameraManager::Instance()->ActiveInterest()) {
        in.lookAhead = interest->Position();
        in.lookAhead.y = 0.0f;  // a bobbing arrow does not move the view
        in.lookAheadShare = LookAheadShare;
    }
    in.minDistance = MinDistance;
    in.maxDistance = MaxDistance;
    Vec2 screen = Canvas::ScreenSize();
    // A missing window falls back to the reference size, which also keeps the division by screen.y
    // below from hitting zero.
    if (screen.x <= 0 || screen.y <= 0) screen = {Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
    // The share of the screen height covered by one canvas unit. With a scale factor of 0.5 on a
    // screen 1000 high it is 0.0005, so a band of 200 units covers 0.1.
    const float unit = Canvas::ComputeScaleFactor(screen, {Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT},
                                                  Canvas::DEFAULT_MATCH_WIDTH_OR_HEIGHT) /
                       screen.y;
    in.hudTop = std::clamp(HudTopUnits * unit, 0.0f, 0.4f);
    in.hudBottom = std::clamp(HudBottomUnits * unit, 0.0f, 0.3f);
    // Her head and stack stand above her feet: she keeps that much clear of the top band.
    in.safeTop = std::max(in.safeTop, in.hudTop + 0.12f);
    // The larger margin wins: hudBottom 0.1 lifts the default 0.1 to 0.15, while hudBottom 0
    // leaves it at 0.1.
    in.safeBottom = std::max(in.safeBottom, in.hudBottom + 0.05f);
    return in;
}

void CameraController::LateUpdate() {
    Camera* cam = cameraComponent.Get();
    Transform* target = TargetObject.Get();
    if (!cam || !cam->enabled() || !target) return;
    // Framing only serves the picture: without a renderer the camera waits,
    // and the first frame drawn frames her at once.
    if (!Graphics::HasRenderer()) {
        framedOnce = false;
        return;
    }
    const Vec3 wanted = WantedPosition(*target);
    if (!framedOnce) {
        framedOnce = true;
        transform()->SetPosition(wanted);
        return;
    }
    const Vec3 current = transform()->Position();
    // The fraction of the gap left after this frame. Sharpness 6 over 0.1 s leaves exp(-0.6),
    // about 0.55, and two frames of 0.05 s multiply to the same. Zero or a negative sharpness
    // leaves 1, so the camera stays put.
    const float kept = std::exp(-std::max(FollowSharpness, 0.0f) * Time::UnscaledDeltaTime());
    transform()->SetPosition(wanted + (current - wanted) * kept);
}

// ---- FollowedObjectByCamera ----

void FollowedObjectByCamera::FollowThisObject() {
    if (Camera* cam = CameraManager::Instance()->GetCurrentCamera()) {
        // Remembered so that OnDisable releases this very camera even if another kind has become
        // active meanwhile.
        claimed = cam;
        if (auto* controller = cam->GetComponent<CameraController>()) controller->TargetObject = transform();
        return;
    }
    // No current camera yet: the coroutine retries each frame and calls back here once one is
    // registered.
    StartCoroutine(WaitForCamera(this));
}

Routine FollowedObjectByCamera::WaitForCamera(Ref<FollowedObjectByCamera> self) {
    while (self && !CameraManager::Instance()->GetCurrentCamera()) co_await WaitForEndOfFrame();
    if (self) self->FollowThisObject();
}

void FollowedObjectByCamera::OnDisable() {
    // The target is cleared only if it is still this transform, so a later follower keeps its
    // claim.
    if (Camera* cam = claimed.Get())
        if (auto* controller = cam->GetComponent<CameraController>())
            if (controller->TargetObject.Get() == transform()) controller->TargetObject.Reset();
    claimed.Reset();
}

// ---- Billboards ----

void LookAtCamera::LateUpdate() {
    // Turned for the picture only.
    if (!IsActive || !Graphics::HasRenderer()) return;
    Camera* cam = CameraManager::IsAvailable() ? CameraManager::Instance()->GetCurrentCamera() : nullptr;
    if (!cam) return;
    if (!YawOnly) {
        // Copying the rotation keeps the label parallel to the screen wherever it stands in view.
        transform()->SetRotation(cam->transform()->Rotation());
        return;
    }
    const Vec3 f = cam->transform()->Forward();
    // Yaw comes from the camera's heading on the ground: forward (1, 0, 0) gives atan2(1, 0), 90
    // degrees. Tilt is dropped.
    transform()->SetRotation(math::AngleAxis(std::atan2(f.x, f.z) * math::RAD2DEG, math::Up()));
}

void WorldCanvasBillboard::LateUpdate() {
    if (!Graphics::HasRenderer()) return;
    // Aiming at a point one camera-forward away turns the canvas along the view direction, not
    // towards the camera's position, so canvases across the screen stay parallel.
    if (Camera* cam = Camera::main())
        transform()->LookAt(transform()->Position() + cam->transform()->Forward());
}

}  // namespace tt
