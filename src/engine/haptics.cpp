#include "engine/haptics.h"

#include "engine/log.h"

namespace tt {

namespace {
Haptics::Sink& Installed() {
    static Haptics::Sink sink;
    return sink;
}
}  // namespace

void Haptics::Play(std::string_view pattern) {
    if (const Sink& sink = Installed()) {
        sink(pattern);
        return;
    }
    Log::Info("haptic: {}", pattern);
}

void Haptics::SetSink(Sink sink) {
    Installed() = std::move(sink);
}

}  // namespace tt
