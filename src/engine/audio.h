// Audio: the engine's static audio service point: the current device (the
// silent NullAudioDevice until the app plugs a real one in) and the clip
// length registry. Lives for the whole process; main thread only.
#pragma once
#include "engine/audio_clip_registry.h"
#include "engine/audio_device.h"
#include "engine/null_audio_device.h"

namespace tt {

class Audio {
public:
    static IAudioDevice& Device();
    // Not owned; null puts the null device back. Swap devices only while no source plays.
    static void SetDevice(IAudioDevice* device);
    static NullAudioDevice& NullDevice();
    static AudioClipRegistry& Clips();
};

}  // namespace tt
