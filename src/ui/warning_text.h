// WarningText: the floating line ("NOT ENOUGH MONEY", "CAPACITY FULL!") that
// rises over the screen when an action is refused. One instance per kind,
// built on first use under the main canvas and kept for the run; it rises on
// unscaled time and vanishes when the rise ends or any panel opens. Static
// API; main thread, any phase.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ui_types.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace tt {

class Image;
class Text;

class WarningText : public Component {
public:
    TT_COMPONENT(WarningText)
    void Awake() override;

    static bool IsWarningShowing;

    tt::WarningTextType WarningTextType = tt::WarningTextType::DefaultWarning;

    // "" for a warning without a message (CapacityUpgraded).
    static std::string_view MessageOf(WarningType warning);
    static std::string_view PathOf(tt::WarningTextType type);
    // Upper case, with the dotted capital I shown as a plain I.
    static std::string ToDisplayText(std::string_view message);

    static void ShowWarning(tt::WarningTextType type, WarningType warning, float startHeight, bool showBg,
                            float moveDistance, float moveUpDuration, float hideDelay);
    // hideDelay is accepted for the callers' sake: the warning goes when the rise ends.
    static void ShowWarning(tt::WarningTextType type, std::string_view message, float startHeight,
                            bool showBg, float moveDistance, float moveUpDuration, float hideDelay);
    static void SetBackgroundColor(tt::WarningTextType type, const Color& color);
    static void StopTextMove(tt::WarningTextType type);
    // The instance of a kind, built when missing (null when its blueprint is missing).
    static WarningText* Get(tt::WarningTextType type);

    Text* text() const { return label.Get(); }
    Image* background() const { return backdrop.Get(); }
    float DefaultHeight() const { return defaultHeight; }

private:
    static WarningText* Existing(tt::WarningTextType type);
    static void OnAnyPanelShowed();

    float defaultHeight = 0.0f;
    Ref<Text> label;
    Ref<Image> backdrop;
    Tween shake;
};

}  // namespace tt
