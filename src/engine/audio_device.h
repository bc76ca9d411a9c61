// IAudioDevice: where AudioSources send their sounds. The engine ships a
// silent NullAudioDevice (headless runs, tests, no sound card); the app
// plugs the OpenAL back end in with Audio::SetDevice at start-up. A device
// plays voices: one per Play or PlayOneShot, named by a non-zero id.
// Main thread only, any frame phase.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math.h"

namespace tt {

using AudioVoiceId = std::uint32_t;

struct AudioVoiceParams {
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Mute = false;
    bool Loop = false;
    float SpatialBlend = 0.0f;  // 0 = plain stereo, 1 = fully positioned at Position
    Vec3 Position{0, 0, 0};
};

struct AudioPlayRequest {
    std::string_view Clip;
    std::string_view MixerGroup;
    AudioVoiceParams Params;
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // 0 when the voice could not start.
    virtual AudioVoiceId Play(const AudioPlayRequest& request) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;
    // New volume, pitch, mute or position for a voice that is playing.
    virtual void Update(AudioVoiceId voice, const AudioVoiceParams& params) = 0;
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;
};

}  // namespace tt
