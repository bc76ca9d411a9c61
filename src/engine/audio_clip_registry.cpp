/*
 * Maps clip names to lengths in seconds; a name without an entry gets the default length.
 */
#include "engine/audio_clip_registry.h"

#include "engine/log.h"

namespace tt {

void AudioClipRegistry::Register(std::string_view clip, float lengthSeconds) {
    // The negated comparison refuses NaN along with negative lengths, while zero passes.
    if (clip.empty() || !(lengthSeconds >= 0)) {
        Log::Error("audio: clip \"{}\" registered with an invalid length {}", clip, lengthSeconds);
        return;
    }
    auto it = lengths.find(clip);
    if (it != lengths.end()) {
        it->second = lengthSeconds;
        return;
    }
    lengths.emplace(std::string(clip), lengthSeconds);
}

float AudioClipRegistry::LengthSeconds(std::string_view clip) const {
    auto it = lengths.find(clip);
    return it != lengths.end() ? it->second : defaultLength;
}

}  // namespace tt
