/*
 * Turns pattern names sent through the engine's haptics into phone vibrations. The sink set by
 * InstallWebHaptics parses a name to a HapticTypes value, PatternOf finds its list of steps, and
 * tt_web_vibrate copies that list from the wasm heap into a JavaScript array for the browser.
 */
#ifdef __EMSCRIPTEN__
#include "app/web_haptics.h"

#include <emscripten.h>

#include <span>

#include "engine/haptics.h"
#include "presentation/haptic_types.h"

// Ignored without the Vibration API or before the page has had a user gesture.
EM_JS(void, tt_web_vibrate, (const int* pattern, int count), {
    if (!navigator.vibrate) return;
    var steps = [];
    for (var i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
    try {
        navigator.vibrate(steps);
    } catch (e) {
    }
});

namespace tt::app {

namespace {
// Milliseconds on, off, on...: taps for impacts, a short rhythm for outcomes.
constexpr int SELECTION[] = {8};
// Buzz 18 ms, pause 60, buzz 28: 106 ms in all. The lists here have odd lengths, so each ends on a
// buzz.
constexpr int SUCCESS[] = {18, 60, 28};
constexpr int WARNING[] = {30, 80, 30};
constexpr int FAILURE[] = {40, 50, 40, 50, 40};
constexpr int LIGHT_IMPACT[] = {12};
constexpr int MEDIUM_IMPACT[] = {22};
constexpr int HEAVY_IMPACT[] = {35};
constexpr int RIGID_IMPACT[] = {6};
constexpr int SOFT_IMPACT[] = {16};

// The span points into the constant arrays above, which live as long as the program.
std::span<const int> PatternOf(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
            return SELECTION;
        case HapticTypes::Success:
            return SUCCESS;
        case HapticTypes::Warning:
            return WARNING;
        case HapticTypes::Failure:
            return FAILURE;
        case HapticTypes::LightImpact:
            return LIGHT_IMPACT;
        case HapticTypes::MediumImpact:
            return MEDIUM_IMPACT;
        case HapticTypes::HeavyImpact:
            return HEAVY_IMPACT;
        case HapticTypes::RigidImpact:
            return RIGID_IMPACT;
        case HapticTypes::SoftImpact:
            return SOFT_IMPACT;
        case HapticTypes::None:
            break;
    }
    return {};
}
}  // namespace

void InstallWebHaptics() {
    Haptics::SetSink([](std::string_view patternName) {
        HapticTypes type = HapticTypes::None;
        // A name that is not a HapticTypes value is dropped silently.
        if (!EnumParse(patternName, type)) return;
        std::span<const int> pattern = PatternOf(type);
        // navigator.vibrate with an empty list would stop a vibration still running, so None makes
        // no call.
        if (!pattern.empty()) tt_web_vibrate(pattern.data(), static_cast<int>(pattern.size()));
    });
}

}  // namespace tt::app
#endif
