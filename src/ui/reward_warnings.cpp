/*
 * Gives refusal messages one look: the WarningType overload looks up its text and passes it to the
 * other, which sets the backdrop and shows it.
 */
#include "ui/reward_warnings.h"

#include "engine/color.h"
#include "ui/warning_text.h"

namespace tt {

namespace {
constexpr float START_HEIGHT = 125.0f;
constexpr float MOVE_DISTANCE = 125.0f;
constexpr float MOVE_UP_SECONDS = 1.5f;
constexpr float HIDE_DELAY = 2.0f;
const Color BACKDROP{0.02f, 0.05f, 0.25f, 0.85f};
}  // namespace

void RewardWarnings::Show(std::string_view message) {
    // Set before each message, since VendingPanel also writes the colour of this warning type.
    WarningText::SetBackgroundColor(WarningTextType::DefaultWarning, BACKDROP);
    WarningText::ShowWarning(WarningTextType::DefaultWarning, message, START_HEIGHT, true, MOVE_DISTANCE,
                             MOVE_UP_SECONDS, HIDE_DELAY);
}

void RewardWarnings::Show(WarningType warning) {
    Show(WarningText::MessageOf(warning));
}

}  // namespace tt
