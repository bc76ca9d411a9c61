// threadtill-audio-check: a hand check of the sound output. Installs the
// app's audio exactly as the game does (on a machine without a sound card
// that is one info line and the silent device), optionally writes every
// synthesised clip as a 16-bit mono WAV file for listening or measuring, and
// where there is output plays the effects and a few seconds of music
// (--no-play skips that, for test runs on a machine with speakers).
// Exit code 0 unless a WAV file could not be written.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "app/audio_setup.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "presentation/audio_clip_synth.h"

namespace {

void PutU32(std::FILE* f, std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void PutU16(std::FILE* f, std::uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

bool WriteWav(const std::filesystem::path& path, const tt::SynthesizedClip& clip) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    const auto dataBytes = static_cast<std::uint32_t>(clip.Samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    PutU32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    PutU32(f, 16);
    PutU16(f, 1);  // PCM
    PutU16(f, 1);  // mono
    PutU32(f, static_cast<std::uint32_t>(clip.SampleRate));
    PutU32(f, static_cast<std::uint32_t>(clip.SampleRate * 2));
    PutU16(f, 2);
    PutU16(f, 16);
    std::fwrite("data", 1, 4, f);
    PutU32(f, dataBytes);
    for (std::int16_t s : clip.Samples) PutU16(f, static_cast<std::uint16_t>(s));
    return std::fclose(f) == 0;
}

void Play(const char* clip, float pitch, bool loop = false) {
    tt::AudioPlayRequest request;
    request.Clip = clip;
    request.Params.Pitch = pitch;
    request.Params.Loop = loop;
    request.Params.Volume = loop ? 0.4f : 0.8f;
    tt::Audio::Device().Play(request);
}

void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

int main(int argc, char** argv) {
    std::string wavDir;
    bool play = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wav-dir") == 0 && i + 1 < argc) {
            wavDir = argv[++i];
        } else if (std::strcmp(argv[i], "--no-play") == 0) {
            play = false;
        } else {
            std::fprintf(stderr, "usage: threadtill-audio-check [--wav-dir DIR] [--no-play]\n");
            return 2;
        }
    }

    const bool audible = tt::app::InstallAudio();
    int failures = 0;
    if (!wavDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(wavDir, ec);
        for (const tt::SynthesizedClip& clip : tt::AudioClipSynth::All()) {
            std::filesystem::path path = std::filesystem::path(wavDir) / (clip.Name + ".wav");
            if (WriteWav(path, clip)) {
                std::printf("wrote %s (%.2f s, %d Hz)\n", path.string().c_str(), clip.LengthSeconds(),
                            clip.SampleRate);
            } else {
                std::fprintf(stderr, "could not write %s\n", path.string().c_str());
                ++failures;
            }
        }
    }
    if (audible && play) {
        Play("BackgroundMusic", 1.0f, true);
        const char* effects[] = {"MoneyDropSound", "MoneyGetterSound", "TileUnlockSound", "SupplyGetterSound",
                                 "SupplyDropSound"};
        for (const char* e : effects) {
            for (int k = 0; k < 4; ++k) {  // rising, overlapping, as a transfer plays them
                Play(e, 1.0f + 0.05f * k);
                Wait(0.12);
            }
            Wait(0.6);
        }
        Wait(2.0);
    }
    tt::app::ShutdownAudio();
    return failures ? 1 : 0;
}
