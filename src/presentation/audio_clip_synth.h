// AudioClipSynth: the game's sound clips, made from code instead of files -
// coin clinks, the till's rising pair, the unlock chime, fabric and drop
// sounds and the background music loop. Mono 16-bit PCM, one clip per
// AudioType, named by its member name. Rendering is deterministic (its own
// noise source, never the game's Random). The app's audio back end renders
// the clips once at start-up; headless runs only register their lengths.
// Main thread; not for use inside a frame (rendering takes milliseconds).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/presentation_types.h"

namespace tt {

class AudioClipRegistry;

struct SynthesizedClip {
    std::string Name;
    int SampleRate = 0;
    std::vector<std::int16_t> Samples;

    float LengthSeconds() const {
        return SampleRate > 0 ? static_cast<float>(Samples.size()) / static_cast<float>(SampleRate) : 0.0f;
    }
};

class AudioClipSynth {
public:
    // Effects keep their bright partials; the music has nothing above ~6 kHz
    // and is long, so half the rate halves its cost and memory.
    static constexpr int EFFECT_SAMPLE_RATE = 44100;
    static constexpr int MUSIC_SAMPLE_RATE = 22050;
    static constexpr std::size_t CLIP_COUNT = 6;

    static const char* ClipName(AudioType type);
    static int SampleRate(AudioType type);
    static std::size_t SampleCount(AudioType type);
    static float LengthSeconds(AudioType type);

    // Renders one clip into out (name, rate and exactly SampleCount samples).
    static void Render(AudioType type, SynthesizedClip& out);
    // Every clip in AudioType order, rendered on the first call and kept for the process.
    static const std::array<SynthesizedClip, CLIP_COUNT>& All();
    // Tells the registry how long each clip lasts without rendering anything.
    static void RegisterLengths(AudioClipRegistry& registry);
};

}  // namespace tt
