// Camera management for play: CameraManager keeps one camera per kind and
// enables exactly one, and knows the current level's CameraBounds;
// CameraController trails a target without rotating - framed to the floor
// (CameraFraming) when the level authors bounds, else at a fixed offset; FollowedObjectByCamera makes the
// current camera trail its object; ShowWithCam looks at something else for a moment and returns to the
// player. LookAtCamera and WorldCanvasBillboard turn labels to the camera.
// The controller frames, and the labels turn, only while a renderer draws
// (Graphics::HasRenderer).
// Manager is persistent; the others live on level and character objects.
#pragma once
#include <map>
#include <vector>

#include "characters/camera_framing.h"
#include "core/presentation_types.h"
#include "core/singleton.h"
#include "engine/camera.h"
#include "engine/component_factory.h"

namespace tt {

class CameraBounds;
class FollowedObjectByCamera;

class CameraManager : public Singleton<CameraManager> {
public:
    TT_SINGLETON(CameraManager)

    void OnEnable() override;
    void SetCamera(CameraType type, Camera* camera);
    Camera* GetCamera(CameraType type);
    Camera* GetCurrentCamera() { return GetCamera(activeCameraType); }
    CameraType ActiveCameraType() const { return activeCameraType; }
    void ChangeActiveCamera(CameraType type);
    // Follow go for delaySeconds, then the player again.
    void ShowWithCam(GameObject* go, float delaySeconds);
    // The floor the camera frames; null where the level authors none.
    void SetFloorBounds(CameraBounds* bounds);
    CameraBounds* FloorBounds() const;
    // Guidance markers register here; while one is shown the play camera
    // leans towards it (the first shown one in registration order).
    void AddInterest(Transform* marker);
    const Transform* ActiveInterest() const;

private:
    FollowedObjectByCamera* PlayerFollow();
    static Routine ReturnToPlayer(Ref<CameraManager> self, Ref<FollowedObjectByCamera> shown,
                                  float delaySeconds);

    CameraType activeCameraType = CameraType::InGameCamera;
    std::map<CameraType, Ref<Camera>> cameras;
    Ref<FollowedObjectByCamera> mainCharacterFollowedObjectByCamera;
    Ref<CameraBounds> floorBounds;
    std::vector<Ref<Transform>> interests;
};

class CameraController : public Component {
public:
    TT_COMPONENT(CameraController)
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void LateUpdate() override;

    // Where the camera wants to stand for the target at its current place.
    Vec3 WantedPosition(const Transform& target) const;
    // Width / height of the view it frames for (the window; portrait 9:16 without one).
    static float ViewAspect();

    float offsetX = 0, offsetY = 15, offsetZ = -7;
    CameraType cameraType = CameraType::InGameCamera;
    float initialX = 0, initialY = 0, initialZ = 0;
    Ref<Transform> TargetObject;
    // Share of the gap closed per second is 1 - exp(-FollowSharpness): the
    // same glide at any frame rate.
    float FollowSharpness = 6.0f;
    // Never closer than this to the ground point it looks at, metres.
    float MinDistance = 9.0f;
    // Never farther: beyond it a phone's labels and she grow too small to
    // read, so the view follows her across the floor instead. 0: no cap.
    float MaxDistance = 0.0f;
    // The HUD's bands in canvas reference units (the pills at the top, the
    // banner strip at the bottom): the floor's ends are framed clear of them
    // and she keeps clear of them with room to spare.
    float HudTopUnits = 0.0f;
    float HudBottomUnits = 0.0f;
    // How far towards a shown guidance marker the view leans (0 none, 1 all the way).
    float LookAheadShare = 0.5f;
    // The framing's input for the target at t on the current window.
    CameraFramingInput FramingFor(const Vec3& t) const;

private:
    Ref<Camera> cameraComponent;
    // The first target after the camera starts (a new game, a new floor) is
    // framed at once, so the first picture already shows her.
    bool framedOnce = false;
    // The framing search is the dearest thing in a frame and its inputs
    // change only when she moves or the window does: the last answer is kept.
    mutable CameraFramingInput lastFraming;
    mutable Vec3 lastWanted{0.0f};
    mutable bool haveLastFraming = false;
};

class FollowedObjectByCamera : public Component {
public:
    TT_COMPONENT(FollowedObjectByCamera)
    void OnDisable() override;
    void FollowThisObject();

private:
    static Routine WaitForCamera(Ref<FollowedObjectByCamera> self);
    Ref<Camera> claimed;
};

class LookAtCamera : public Component {
public:
    TT_COMPONENT(LookAtCamera)
    void Reflect(Reflector& r) override {
        r.Field("IsActive", IsActive);
        r.Field("YawOnly", YawOnly);
    }
    void LateUpdate() override;
    bool IsActive = true;
    // Turns about the vertical only (a sign lying on the floor reads upright
    // on screen whichever way its station stands).
    bool YawOnly = false;
};

class WorldCanvasBillboard : public Component {
public:
    TT_COMPONENT(WorldCanvasBillboard)
    void LateUpdate() override;
};

}  // namespace tt
