/*
 * Keeps one arrow under the player and turns it towards a target position. PointToObject creates
 * the arrow if needed, stores the target and starts the nudge; Update then turns it each frame and
 * hides or shows it by distance until StopArrowMove. The static references track the instance and
 * its visible child, while the tween and flags belong to the instance.
 */
#include "tutorial/character_routing_arrow.h"

#include "carry/carry_controller.h"
#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "interactables/interaction_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(CharacterRoutingArrow)

Ref<CharacterRoutingArrow> CharacterRoutingArrow::activeArrow;
Ref<GameObject> CharacterRoutingArrow::arrowObject;
Optional<Vec3> CharacterRoutingArrow::_arrowObjectDefaultPos;

// Returns null while there is no player with a carry controller or the blueprint is missing;
// PointToObject then drops the request instead of keeping it for later.
CharacterRoutingArrow* CharacterRoutingArrow::Ensure() {
    if (CharacterRoutingArrow* arrow = activeArrow.Get()) return arrow;
    if (!InteractionManager::IsAvailable()) return nullptr;
    IInteractor* player = InteractionManager::Instance()->GetMainInteractor();
    CarryController* carry = player ? player->carryController() : nullptr;
    if (!carry) return nullptr;
    const Blueprint* blueprint = Resources::Load<Blueprint>(ARROW_PATH);
    GameObject* go = blueprint ? Instantiate(*blueprint, carry->transform()) : nullptr;
    if (!go) return nullptr;
    CharacterRoutingArrow* arrow = go->GetComponent<CharacterRoutingArrow>();
    if (!arrow) arrow = go->AddComponent<CharacterRoutingArrow>();
    activeArrow = arrow;
    Transform* first = go->transform()->ChildCount() > 0 ? go->transform()->GetChild(0) : nullptr;
    arrowObject = first ? first->gameObject() : nullptr;
    // The default pose belongs to the blueprint, which a new instance shares.
    _arrowObjectDefaultPos = Optional<Vec3>();
    return arrow;
}

void CharacterRoutingArrow::PointToObject(const Vec3& objectPos, bool hide) {
    CharacterRoutingArrow* arrow = Ensure();
    if (!arrow) return;
    arrow->isPointingToObject = false;
    // Hiding first ends a running nudge and clears isAnimPlaying, so ShowArrow starts again from
    // the resting position.
    arrow->HideArrow();
    arrow->isPointingToObject = true;
    arrow->hideTargetReached = hide;
    arrow->targetObjectPos = objectPos;
    arrow->ShowArrow();
}

void CharacterRoutingArrow::StopArrowMove() {
    CharacterRoutingArrow* arrow = activeArrow.Get();
    if (!arrow) return;
    arrow->isPointingToObject = false;
    arrow->HideArrow();
}

void CharacterRoutingArrow::ShowArrow() {
    GameObject* visible = arrowObject.Get();
    if (!visible) return;
    visible->SetActive(true);
    // Update calls this every frame, so without the flag the tween would restart each time and
    // hardly move.
    if (isAnimPlaying) return;
    isAnimPlaying = true;
    Transform* t = visible->transform();
    // The resting position is read once, before any tween has moved the arrow. Reading it
    // mid-nudge would let the arrow drift: with home at z 1.0 and a restart at 1.3, it would swing
    // from 1.3 to 1.8 instead of 1.0 to 1.5.
    if (!_arrowObjectDefaultPos.Enabled) _arrowObjectDefaultPos.Set(t->LocalPosition());
    const Vec3 home = _arrowObjectDefaultPos.Value;
    t->SetLocalPosition(home);
    // Loops without end, half a second out and half a second back.
    shake = Tween::LocalMoveZ(t, home.z + NUDGE_METERS, NUDGE_SECONDS).SetLoops(-1, LoopType::Yoyo);
}

void CharacterRoutingArrow::HideArrow() {
    shake.Kill();
    shake = Tween();
    isAnimPlaying = false;
    if (GameObject* visible = arrowObject.Get()) visible->SetActive(false);
}

void CharacterRoutingArrow::Update() {
    if (!isPointingToObject) return;
    Vec3 here = transform()->Position();
    Vec3 flat = targetObjectPos - here;
    flat.y = 0.0f;
    // Height is ignored: a target 0.6 m away on the ground hides the arrow even if it is 3 m up.
    // Pointing stays on, so the arrow returns once she is a metre or more away.
    if (hideTargetReached && glm::length(flat) < HIDE_DISTANCE_METERS) {
        if (isAnimPlaying) HideArrow();
        return;
    }
    ShowArrow();
    // Aiming at its own height keeps the arrow level. Directly above or below the target there is
    // no direction to face, so the last one is kept.
    if (glm::length(flat) > 1e-4f) transform()->LookAt(Vec3(targetObjectPos.x, here.y, targetObjectPos.z));
}

// The endless nudge would not stop by itself.
void CharacterRoutingArrow::OnDestroy() {
    shake.Kill();
}

}  // namespace tt
