// NewItemUnlocked: the world-space "NEW SHIRT!" label that pops up over a
// product a purchase has just unlocked, optionally with the screen-edge arrow
// pointing at it. One instance at the scene root, made from its blueprint on
// first use and made again after a scene change destroyed it; the arrow
// targets it added go when it hides. Static operations, main thread.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace tt {

class GameObject;
class Text;

class NewItemUnlocked : public Component {
public:
    TT_COMPONENT(NewItemUnlocked)
    static constexpr const char* WARNING_TEXT_PATH = "3DUI/NewItemUnlocked";
    static constexpr float POP_SECONDS = 0.5f;

    void OnDestroy() override;

    // Shows message (upper case) at targetPos + heightOffset up and hides it
    // hideDelay seconds later; pointAt, when given, also gets the edge arrow
    // until the label hides.
    static void ShowWarning(std::string_view message, Vec3 targetPos, float heightOffset, float hideDelay,
                            GameObject* pointAt = nullptr);
    static void Hide();
    static NewItemUnlocked* Active() { return _activeWarningText.Get(); }
    static bool IsShowing();
    Text* warningText() const { return label.Get(); }

private:
    static NewItemUnlocked* Ensure();
    static Routine HideLater(Ref<NewItemUnlocked> self, float seconds);
    void ClearArrows();

    static Ref<NewItemUnlocked> _activeWarningText;
    static Coroutine hideRoutine;
    static Vec3 defaultScale;
    static bool hasDefaultScale;
    static Tween tween;

    Ref<Text> label;
    std::vector<Ref<GameObject>> pointedAt;
};

}  // namespace tt
