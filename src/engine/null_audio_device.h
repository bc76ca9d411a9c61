// NullAudioDevice: the silent default device. It keeps each voice "playing"
// for its clip's nominal length divided by its pitch (looping voices until
// stopped), measured on the unscaled clock like real audio, and records the
// last calls it got so tests and tools can see what would have been heard.
// Fixed-size storage: no heap allocation once warmed up. Main thread only.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_device.h"

namespace tt {

enum class AudioCallKind { Play, Stop, Update };

struct AudioCall {
    AudioCallKind Kind = AudioCallKind::Play;
    AudioVoiceId Voice = 0;
    std::string Clip;  // Play only
    std::string MixerGroup;
    AudioVoiceParams Params;
};

class NullAudioDevice : public IAudioDevice {
public:
    static constexpr std::size_t MAX_VOICES = 64;
    static constexpr std::size_t MAX_KEPT_CALLS = 256;

    NullAudioDevice();

    AudioVoiceId Play(const AudioPlayRequest& request) override;
    void Stop(AudioVoiceId voice) override;
    void Update(AudioVoiceId voice, const AudioVoiceParams& params) override;
    bool IsPlaying(AudioVoiceId voice) const override;

    // The last MAX_KEPT_CALLS calls, oldest first.
    std::size_t CallCount() const { return count; }
    const AudioCall& Call(std::size_t i) const { return calls[(first + i) % MAX_KEPT_CALLS]; }
    const AudioCall* LastCall() const { return count ? &Call(count - 1) : nullptr; }
    // Kept calls of a kind, optionally only for one clip (Play calls carry the clip).
    int CountCalls(AudioCallKind kind, std::string_view clip = {}) const;
    int PlayingVoiceCount() const;
    void ClearCalls() { first = count = 0; }
    // Forgets every voice and call (a fresh test).
    void Reset();

private:
    struct Voice {
        AudioVoiceId id = 0;
        bool loop = false;
        double endSeconds = 0;
    };
    AudioCall& Record(AudioCallKind kind, AudioVoiceId voice);
    Voice* FindVoice(AudioVoiceId id);
    const Voice* FindVoice(AudioVoiceId id) const;
    static double Now();

    std::array<Voice, MAX_VOICES> voices{};
    std::vector<AudioCall> calls;
    std::size_t first = 0;
    std::size_t count = 0;
    AudioVoiceId nextId = 1;
};

}  // namespace tt
