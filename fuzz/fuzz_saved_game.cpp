// Fuzz target: the saved-game reader. Any text is either refused with a
// reason or read into a record that writes and reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/game_data.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool muted = (tt::Log::SetMuted(true), true);
    (void)muted;
    tt::Log::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    tt::GameData read;
    std::string error;
    if (!tt::GameDataSerializer::Read(text, read, error)) {
        if (error.empty() || !(read == tt::GameData{})) std::abort();
        return 0;
    }
    const std::string written = tt::GameDataSerializer::Write(read);
    tt::GameData again;
    if (!tt::GameDataSerializer::Read(written, again, error)) std::abort();
    if (tt::GameDataSerializer::Write(again) != written) std::abort();
    return 0;
}
