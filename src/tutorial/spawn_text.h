// SpawnText: the floor text, lying just above the ground beside its target
// ("RECEIVE MONEY", a side station's first-time line...), its whole width
// inside the walls. One instance at the scene root, made from
// "3DUI/SpawnText" on first use and made again if a scene change destroyed
// it. Static operations, main thread.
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
    // The walls' inner faces stand this far inside the bounds; a text's ends keep clear of them.
    static constexpr float WALL_FACE_METERS = 0.4f;
    // Width (metres) the message takes laid out in a box boxWidth wide at fontSize
    // (greedy word wrap, the bold font's capitals about 0.8 em): an estimate a
    // little on the wide side, for keeping a text's ends inside the walls.
    static float LaidOutWidth(std::string_view message, float fontSize, float boxWidth);

    // Only the horizontal parts of objectPos and offset count.
    static void ShowSpawnText(const Vec3& objectPos, const Vec3& offset, std::string_view message);
    static void HideSpawnText();
    static SpawnText* Active() { return activeSpawnText.Get(); }
    static Text* MessageText() { return messageText.Get(); }

private:
    static SpawnText* Ensure();
    // Beside the target at the offset, or on its other side where that spot is on or past a
    // wall; then moved along x as far as its halfWidth needs to end inside the walls.
    static Vec3 PlaceOnFloor(const Vec3& objectPos, const Vec3& offset, float halfWidth);

    static Ref<SpawnText> activeSpawnText;
    static Ref<Text> messageText;
};

}  // namespace tt
