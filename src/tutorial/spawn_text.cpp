#include "tutorial/spawn_text.h"

#include "characters/camera_bounds.h"
#include "characters/camera_manager.h"
#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace tt {

TT_REGISTER_COMPONENT(SpawnText)

Ref<SpawnText> SpawnText::activeSpawnText;
Ref<Text> SpawnText::messageText;

SpawnText* SpawnText::Ensure() {
    if (SpawnText* text = activeSpawnText.Get()) return text;
    const Blueprint* blueprint = Resources::Load<Blueprint>(TEXT_PATH);
    GameObject* go = blueprint ? Instantiate(*blueprint) : nullptr;
    if (!go) return nullptr;
    SpawnText* text = go->GetComponent<SpawnText>();
    if (!text) text = go->AddComponent<SpawnText>();
    activeSpawnText = text;
    CameraManager::Instance()->AddInterest(go->transform());
    messageText = go->GetComponentInChildren<Text>(true);
    return text;
}

Vec3 SpawnText::PlaceOnFloor(const Vec3& objectPos, const Vec3& offset) {
    Vec3 spot{objectPos.x + offset.x, FLOOR_HEIGHT_METERS, objectPos.z + offset.z};
    const CameraBounds* bounds =
        CameraManager::IsAvailable() ? CameraManager::Instance()->FloorBounds() : nullptr;
    if (!bounds) return spot;
    // A text that would lie on a wall or beyond it goes to the target's other side.
    const Vec2 lo = bounds->Min() + Vec2(WALL_MARGIN_METERS), hi = bounds->Max() - Vec2(WALL_MARGIN_METERS);
    if (spot.x < lo.x || spot.x > hi.x) spot.x = objectPos.x - offset.x;
    if (spot.z < lo.y || spot.z > hi.y) spot.z = objectPos.z - offset.z;
    return spot;
}

void SpawnText::ShowSpawnText(const Vec3& objectPos, const Vec3& offset, std::string_view message) {
    SpawnText* text = Ensure();
    if (!text) return;
    GameObject* go = text->gameObject();
    go->transform()->SetPosition(PlaceOnFloor(objectPos, offset));
    if (Text* label = messageText.Get()) label->SetText(message);
    go->SetActive(true);
}

void SpawnText::HideSpawnText() {
    if (SpawnText* text = activeSpawnText.Get()) text->gameObject()->SetActive(false);
}

}  // namespace tt
