// Haptics: plays a named vibration pattern through a pluggable sink. The web
// front end installs one that calls navigator.vibrate; everywhere else the
// default sink writes a log line "haptic: <pattern>" the first time each
// pattern plays (again after the sink changes). Static service for the whole
// process; main thread, any frame phase.
#pragma once
#include <string_view>

#include "engine/function.h"

namespace tt {

class Haptics {
public:
    using Sink = Func<void(std::string_view)>;

    static void Play(std::string_view pattern);
    // An empty sink puts the log sink back, with nothing logged yet.
    static void SetSink(Sink sink);
    static void ResetSink() { SetSink(Sink{}); }
};

}  // namespace tt
