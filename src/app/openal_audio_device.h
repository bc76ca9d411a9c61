// OpenAlAudioDevice: the real audio output on the desktop (OpenAL Soft) and
// in the browser (emscripten's OpenAL on Web Audio). Clips are uploaded once
// as buffers; a fixed pool of sources plays the voices, so one-shots overlap
// and nothing is allocated while the game plays. A clip may be expected
// before it exists (ExpectClip): a one-shot asks the clip maker for it on
// first use, a looping voice waits silently (playing, as far as the game
// knows) until MakeNextClip has made it in a later frame. All sounds are 2D (the game
// has no positioned sounds); mixer groups are carried but not mixed apart.
// Owned by the app's audio set-up (app/audio_setup.h); main thread only.
#pragma once
#if TT_HAVE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_device.h"

namespace tt::app {

class OpenAlAudioDevice : public IAudioDevice {
public:
    static constexpr std::size_t MAX_VOICES = 24;

    OpenAlAudioDevice() = default;
    ~OpenAlAudioDevice() override { Close(); }
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    // False, with everything released, when there is no output to open.
    bool Open();
    // Opens at the first MakeNextClip instead (opening the browser's audio
    // takes a while, and the page's first frame waits for nobody). Until then
    // looping voices are kept and start once it is open; one-shots, which
    // nobody would hear before the game shows, are dropped.
    void OpenLater() { openLater = true; }
    void Close();
    bool IsOpen() const { return context != nullptr; }
    const std::string& deviceName() const { return name; }
    std::size_t voiceCount() const { return sourceCount; }

    // Uploads mono 16-bit PCM under a clip name (replacing a clip of that name).
    bool AddClip(std::string_view clip, int sampleRate, std::span<const std::int16_t> samples);
    // A clip that maker (which calls AddClip) makes when it is first needed.
    using ClipMaker = std::function<void(std::string_view clip)>;
    void SetClipMaker(ClipMaker maker) { clipMaker = std::move(maker); }
    void ExpectClip(std::string_view clip);
    // Opens a device opened later, or else makes one expected clip (those a
    // voice waits for first); false when nothing is left to do.
    bool MakeNextClip();

    AudioVoiceId Play(const AudioPlayRequest& request) override;
    void Stop(AudioVoiceId voice) override;
    void Update(AudioVoiceId voice, const AudioVoiceParams& params) override;
    bool IsPlaying(AudioVoiceId voice) const override;

private:
    struct Clip {
        std::string name;
        ALuint buffer = 0;
    };
    struct Voice {
        ALuint source = 0;
        AudioVoiceId id = 0;  // 0: free
        std::uint64_t startOrder = 0;
        bool loop = false;
        int waitingClip = -1;  // index of the expected clip it starts with, -1: none
    };
    int FindClip(std::string_view clip) const;
    bool MakeClip(std::size_t index);
    Voice* FindVoice(AudioVoiceId id);
    const Voice* FindVoice(AudioVoiceId id) const;
    bool SourcePlaying(const Voice& v) const;
    Voice& TakeVoice();
    static void Apply(ALuint source, const AudioVoiceParams& params);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    std::vector<Clip> clips;
    std::array<Voice, MAX_VOICES> voices{};
    std::size_t sourceCount = 0;
    AudioVoiceId nextId = 1;
    std::uint64_t playCount = 0;
    std::string lastMissingClip;
    ClipMaker clipMaker;
    struct EarlyVoice {
        AudioVoiceId id = 0;
        std::string clip;
        AudioVoiceParams params;
    };
    void OpenNow();
    EarlyVoice* FindEarly(AudioVoiceId id);
    AudioVoiceId NextId();
    bool openLater = false;
    std::vector<EarlyVoice> early;         // looping voices asked for before the device opened
    std::vector<std::string> expectEarly;  // clips expected before the device opened
};

}  // namespace tt::app
#endif
