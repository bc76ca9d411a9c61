/*
 * Registers the clip lengths, opens the output, uploads the clips and only then makes the device
 * current, so the engine gets it fully loaded. A function-local static owns the device until
 * ShutdownAudio; the engine receives a raw pointer.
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
// Null until an install succeeds and again after shutdown, so it also serves as the installed
// flag.
std::unique_ptr<OpenAlAudioDevice>& Installed() {
    static std::unique_ptr<OpenAlAudioDevice> device;
    return device;
}
#endif
}  // namespace

bool InstallAudio() {
    // The null device needs the lengths too, should the output fail.
    AudioClipSynth::RegisterLengths(Audio::Clips());
#if TT_HAVE_OPENAL
    if (Installed()) return true;
    auto device = std::make_unique<OpenAlAudioDevice>();
    // On failure the local pointer destroys the device, and the engine's current one is left
    // alone.
    if (!device->Open()) {
        Log::Info("{}", NO_OUTPUT);
        return false;
    }
    // Rendered only now: without an output nobody would hear them.
    const auto started = std::chrono::steady_clock::now();
    for (const SynthesizedClip& clip : AudioClipSynth::All())
        device->AddClip(clip.Name, clip.SampleRate, clip.Samples);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    Log::Info("audio: {} voices on \"{}\", clips made in {} ms", device->voiceCount(), device->deviceName(),
              static_cast<long long>(ms));
    // Must precede the move, which empties the local pointer; the object itself keeps its address.
    Audio::SetDevice(device.get());
    Installed() = std::move(device);
    return true;
#else
    Log::Info("{}", NO_OUTPUT);
    return false;
#endif
}

void ShutdownAudio() {
#if TT_HAVE_OPENAL
    if (!Installed()) return;
    // The engine drops its raw pointer before the device is destroyed.
    Audio::SetDevice(nullptr);
    Installed().reset();
#endif
}

}  // namespace tt::app
