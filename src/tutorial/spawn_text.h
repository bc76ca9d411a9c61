// SpawnText: the tutorial's floor text, lying just above the ground beside
// the step's target ("RECEIVE MONEY", "GET TICKETS"...). One instance at the
// scene root, made from "3DUI/SpawnText" on first use and made again if a
// scene change destroyed it. Static operations, main thread.
#pragma once
#include <string_view>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"

namespace tt {

class Text;

class SpawnText : public Component {
public:
    TT_COMPONENT(SpawnText)
    static constexpr const char* TEXT_PATH = "3DUI/SpawnText";
    static constexpr float FLOOR_HEIGHT_METERS = 0.1f;
    // A floor text keeps this far inside the level's camera bounds (the walls' outer faces).
    static constexpr float WALL_MARGIN_METERS = 1.0f;

    // Only the horizontal parts of objectPos and offset count.
    static void ShowSpawnText(const Vec3& objectPos, const Vec3& offset, std::string_view message);
    static void HideSpawnText();
    static SpawnText* Active() { return activeSpawnText.Get(); }
    static Text* MessageText() { return messageText.Get(); }

private:
    static SpawnText* Ensure();
    // Beside the target at the offset, or on its other side where that spot is on or past a wall.
    static Vec3 PlaceOnFloor(const Vec3& objectPos, const Vec3& offset);

    static Ref<SpawnText> activeSpawnText;
    static Ref<Text> messageText;
};

}  // namespace tt
