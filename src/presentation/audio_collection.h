// AudioCollection: the authored sound set, loaded from the configuration
// asset "Configurations/AudioCollection": one GAudio per AudioType with its
// clip, volume, pitch, play-on-awake and loop flags and mixer group. Plain
// data owned by the AudioService, read once when the service starts; code
// treats every field as read-only.
#pragma once
#include <string>
#include <vector>

#include "core/presentation_types.h"
#include "engine/reflector.h"

namespace tt {

struct GAudio {
    AudioType type = AudioType::BackgroundMusic;
    // Clip name; the synthesised clips are named after their AudioType member.
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playOnAwake = false;
    bool loop = false;
    std::string mixerGroup;

    void Reflect(Reflector& r);
};

struct AudioCollection {
    static constexpr const char* COLLECTION_PATH = "Configurations/AudioCollection";

    std::vector<GAudio> audio;

    void Reflect(Reflector& r);
    // The game's own sound set, used where no asset is loaded (tests, tools).
    static AudioCollection BuiltIn();
};

}  // namespace tt
