/*
 * Hands out the process-wide sound device and clip registry, falling back to a silent device while
 * none is installed.
 */
#include "engine/audio.h"

namespace tt {

namespace {
IAudioDevice* installed = nullptr;
}

NullAudioDevice& Audio::NullDevice() {
    static NullAudioDevice device;
    return device;
}

IAudioDevice& Audio::Device() {
    return installed ? *installed : NullDevice();
}

void Audio::SetDevice(IAudioDevice* device) {
    installed = device;
}

AudioClipRegistry& Audio::Clips() {
    static AudioClipRegistry registry;
    return registry;
}

}  // namespace tt
