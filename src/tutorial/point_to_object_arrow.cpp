/*
 * Keeps one shared arrow bobbing over a position. PointToObject starts a routine on the
 * TutorialManager, which after the delay calls Show; Show stops the old movement, gets the arrow
 * from Ensure and starts an endless tween. StopArrowMove only hides the arrow, so the next Show
 * reuses it.
 */
#include "tutorial/point_to_object_arrow.h"

#include "characters/camera_manager.h"
#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(PointToObjectArrow)

Ref<PointToObjectArrow> PointToObjectArrow::activeArrow;

namespace {
// The values are copied because the routine outlives its caller's references. Show comes in as a
// pointer since it is private and this free function could not name it.
Routine ShowLater(Ref<TutorialManager> owner, Vec3 pos, float height, float delaySeconds,
                  void (*show)(const Vec3&, float)) {
    co_await WaitForSeconds(delaySeconds);
    if (owner) show(pos, height);
}
}  // namespace

PointToObjectArrow* PointToObjectArrow::Ensure() {
    if (PointToObjectArrow* arrow = activeArrow.Get()) return arrow;
    const Blueprint* blueprint = Resources::Load<Blueprint>(ARROW_PATH);
    GameObject* go = blueprint ? Instantiate(*blueprint) : nullptr;
    if (!go) return nullptr;
    PointToObjectArrow* arrow = go->GetComponent<PointToObjectArrow>();
    if (!arrow) arrow = go->AddComponent<PointToObjectArrow>();
    activeArrow = arrow;
    CameraManager::Instance()->AddInterest(go->transform());
    return arrow;
}

void PointToObjectArrow::PointToObject(const Vec3& objectPos, float heightOffset, float delaySeconds) {
    if (!TutorialManager::IsAvailable()) return;
    TutorialManager* manager = TutorialManager::Instance();
    manager->StartCoroutine(
        ShowLater(manager, objectPos, heightOffset, delaySeconds, &PointToObjectArrow::Show));
}

void PointToObjectArrow::Show(const Vec3& objectPos, float heightOffset) {
    StopArrowMove();
    PointToObjectArrow* arrow = Ensure();
    if (!arrow) return;
    GameObject* go = arrow->gameObject();
    go->SetActive(true);
    // The bob is centred on the requested height: with an offset of 2.6 the arrow moves between
    // 2.1 and 3.1 metres above the target.
    const Vec3 start = objectPos + Vec3(0.0f, heightOffset - 0.5f, 0.0f);
    go->transform()->SetPosition(start);
    arrow->shake =
        Tween::MoveY(go->transform(), start.y + BOB_METERS, BOB_SECONDS).SetLoops(-1, LoopType::Yoyo);
}

void PointToObjectArrow::StopArrowMove() {
    PointToObjectArrow* arrow = activeArrow.Get();
    if (!arrow) return;
    arrow->shake.Kill();
    arrow->shake = Tween();
    arrow->gameObject()->SetActive(false);
}

void PointToObjectArrow::OnDestroy() {
    // The tween loops without end on this object's transform, so it has to stop when the arrow is
    // destroyed.
    shake.Kill();
}

}  // namespace tt
