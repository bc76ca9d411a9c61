/*
 * Shows one shared line of text lying on the floor beside a station. ShowSpawnText fetches or
 * makes the object through Ensure, sets the message, estimates its width with LaidOutWidth and
 * lets PlaceOnFloor keep that width between the side walls. Hiding only deactivates the object, so
 * the next message reuses it.
 */
#include "tutorial/spawn_text.h"

#include <algorithm>

#include "characters/camera_bounds.h"
#include "characters/camera_manager.h"
#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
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

namespace {
constexpr float WRAP_SHARE = 0.85f;
}  // namespace

// At font size 1, "GET TICKETS" measures 2.4 + 0.35 + 5.22 = 7.97, and 0.85 of that is 6.77. A box
// 6 wide breaks it and gives 5.22, the longer word; a box 7 wide keeps one line and gives 7,
// capped at the box.
float SpawnText::LaidOutWidth(std::string_view message, float fontSize, float boxWidth) {
    auto em = [](char c) {
        if (c == ' ') return 0.35f;
        if (c == 'I' || c == '!' || c == ':' || c == '.' || c == ',' || c == '\'') return 0.42f;
        if (c == 'M' || c == 'W') return 1.0f;
        return 0.8f;
    };
    float widest = 0.0f, line = 0.0f;
    std::size_t i = 0;
    while (i < message.size()) {
        std::size_t end = message.find(' ', i);
        if (end == std::string_view::npos) end = message.size();
        float word = 0.0f;
        for (std::size_t k = i; k < end; ++k) word += em(message[k]) * fontSize;
        const float space = line > 0.0f ? em(' ') * fontSize : 0.0f;
        // Break where even a narrow reading of the line overruns the box: the real
        // layout breaks no later, so no real line is wider than the one kept here.
        if (line > 0.0f && WRAP_SHARE * (line + space + word) > boxWidth) {
            widest = std::max(widest, line);
            line = word;
        } else {
            line += space + word;
        }
        // Steps over one space only; a second space in a row forms an empty word that still adds a
        // space's width.
        i = end + 1;
    }
    return std::min(std::max(widest, line), boxWidth);
}

Vec3 SpawnText::PlaceOnFloor(const Vec3& objectPos, const Vec3& offset, float halfWidth) {
    Vec3 spot{objectPos.x + offset.x, FLOOR_HEIGHT_METERS, objectPos.z + offset.z};
    const CameraBounds* bounds =
        CameraManager::IsAvailable() ? CameraManager::Instance()->FloorBounds() : nullptr;
    if (!bounds) return spot;
    // A text that would lie on a wall or beyond it goes to the target's other side.
    const Vec2 lo = bounds->Min() + Vec2(WALL_MARGIN_METERS), hi = bounds->Max() - Vec2(WALL_MARGIN_METERS);
    // Each axis flips on its own, so in a corner both do. The bounds are flat: their y is compared
    // with the world's z.
    if (spot.x < lo.x || spot.x > hi.x) spot.x = objectPos.x - offset.x;
    if (spot.z < lo.y || spot.z > hi.y) spot.z = objectPos.z - offset.z;
    // A long line beside a station by a side wall would reach through it.
    const float left = bounds->Min().x + WALL_FACE_METERS + halfWidth;
    const float right = bounds->Max().x - WALL_FACE_METERS - halfWidth;
    // std::clamp needs its low limit not above the high one; a text too wide for the room fails
    // that and is centred between the walls instead.
    spot.x = left <= right ? std::clamp(spot.x, left, right) : 0.5f * (bounds->Min().x + bounds->Max().x);
    return spot;
}

void SpawnText::ShowSpawnText(const Vec3& objectPos, const Vec3& offset, std::string_view message) {
    SpawnText* text = Ensure();
    if (!text) return;
    GameObject* go = text->gameObject();
    float halfWidth = 0.0f;
    if (Text* label = messageText.Get()) {
        label->SetText(message);
        const RectTransform* box = label->rectTransform();
        if (box) halfWidth = 0.5f * LaidOutWidth(message, label->fontSize(), box->size().x);
    }
    // Placed before it is activated, so a hidden text does not appear at its previous station
    // first.
    go->transform()->SetPosition(PlaceOnFloor(objectPos, offset, halfWidth));
    go->SetActive(true);
}

void SpawnText::HideSpawnText() {
    if (SpawnText* text = activeSpawnText.Get()) text->gameObject()->SetActive(false);
}

}  // namespace tt
