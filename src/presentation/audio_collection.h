// AudioCollection: the authored sound set, the configuration asset
// "Configurations/AudioCollection": one GAudio per AudioType with its clip,
// volume, pitch, play-on-awake and loop flags and mixer group. Loaded and
// cached by Resources; the AudioService reads it once when it starts. Code
// treats every field as read-only.
#pragma once
#include <string>
#include <vector>

#include "core/presentation_types.h"
#include "engine/reflector.h"

namespace tt {

struct GAudio {
    AudioType Type = AudioType::BackgroundMusic;
    // Clip name; the synthesised clips are named after their AudioType member.
    std::string Clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool PlayOnAwake = false;
    bool Loop = false;
    std::string MixerGroup;

    void Reflect(Reflector& r);
};

struct AudioCollection {
    static constexpr const char* COLLECTION_PATH = "Configurations/AudioCollection";

    std::vector<GAudio> Audio;

    void Reflect(Reflector& r) { r.Field("Audio", Audio); }
};

}  // namespace tt
