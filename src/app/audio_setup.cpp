/*
 * Opens the sound output, connects it to a clip renderer and gives it to the engine's audio. The
 * device asks for a clip by name through a callback, which renders the clip and adds its samples
 * to that same device. InstallAudio either makes the whole set at once or leaves it to
 * MakeAudioClips, one clip a call. A function-local static owns the device until ShutdownAudio,
 * which must come before a new install can open another.
 */
#include "app/audio_setup.h"

#include <chrono>
#include <memory>

#include "engine/audio.h"
#include "engine/log.h"
#include "presentation/audio_clip_synth.h"

#if TT_HAVE_OPENAL
#include "app/openal_audio_device.h"
#endif

namespace tt::app {

namespace {
constexpr const char* NO_OUTPUT = "audio: no output device, sound is off";

#if TT_HAVE_OPENAL
std::unique_ptr<OpenAlAudioDevice>& Installed() {
    static std::unique_ptr<OpenAlAudioDevice> device;
    return device;
}
std::chrono::steady_clock::duration& MakingTime() {
    static std::chrono::steady_clock::duration total{};
    return total;
}
std::size_t& ClipsMade() {
    static std::size_t count = 0;
    return count;
}
#endif
}  // namespace

bool InstallAudio(ClipTiming timing) {
    // The null device needs the lengths too, should the output fail.
    AudioClipSynth::RegisterLengths(Audio::Clips());
#if TT_HAVE_OPENAL
    // A repeated call keeps the device already installed and ignores the timing asked for.
    if (Installed()) return true;
    auto device = std::make_unique<OpenAlAudioDevice>();
    if (timing == ClipTiming::Later) {
        device->OpenLater();
    } else if (!device->Open()) {
        Log::Info("{}", NO_OUTPUT);
        return false;
    }
    // Rendered only now: without an output nobody would hear them.
    OpenAlAudioDevice* output = device.get();
    // The raw pointer stays valid when the unique_ptr is moved into Installed() below, since the
    // move leaves the device at its address.
    device->SetClipMaker([output](std::string_view name) {
        for (std::size_t i = 0; i < AudioClipSynth::CLIP_COUNT; ++i) {
            const auto type = static_cast<AudioType>(i);
            if (name != AudioClipSynth::ClipName(type)) continue;
            const auto started = std::chrono::steady_clock::now();
            SynthesizedClip clip;
            AudioClipSynth::Render(type, clip);
            output->AddClip(clip.Name, clip.SampleRate, clip.Samples);
            MakingTime() += std::chrono::steady_clock::now() - started;
            // Logged once the count reaches the full set, so the time covers rendering and adding
            // but not the waits between frames.
            if (++ClipsMade() == AudioClipSynth::CLIP_COUNT)
                Log::Info("audio: {} voices on \"{}\", clips made in {} ms", output->voiceCount(),
                          output->deviceName(),
                          static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::milliseconds>(MakingTime()).count()));
            return;
        }
    });
    // The names are announced before the loop below, which runs until MakeNextClip returns false.
    for (std::size_t i = 0; i < AudioClipSynth::CLIP_COUNT; ++i)
        device->ExpectClip(AudioClipSynth::ClipName(static_cast<AudioType>(i)));
    if (timing == ClipTiming::AtStart)
        while (device->MakeNextClip()) {
        }
    Audio::SetDevice(device.get());
    Installed() = std::move(device);
    return true;
#else
    (void)timing;
    Log::Info("{}", NO_OUTPUT);
    return false;
#endif
}

void MakeAudioClips() {
#if TT_HAVE_OPENAL
    if (Installed()) Installed()->MakeNextClip();
#endif
}

void ShutdownAudio() {
#if TT_HAVE_OPENAL
    if (!Installed()) return;
    // The engine lets go of the device first; the reset below destroys it.
    Audio::SetDevice(nullptr);
    Installed().reset();
#endif
}

}  // namespace tt::app
