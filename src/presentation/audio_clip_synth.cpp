#include "presentation/audio_clip_synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>

#include "engine/audio_clip_registry.h"

namespace tt {

namespace {

constexpr double PI = 3.14159265358979323846;

// ---- building blocks ----

// A sine by rotating a unit vector each sample: a handful of multiplies,
// no table and no libm call, which matters for the millions of oscillator
// samples in the music. In double the rotation neither grows nor fades
// audibly over a clip.
struct Oscillator {
    double c = 1, s = 0;
    double stepCos = 1, stepSin = 0;

    void SetFrequency(double hz, int sampleRate) {
        const double w = 2.0 * PI * hz / sampleRate;
        stepCos = std::cos(w);
        stepSin = std::sin(w);
    }
    void SetPhaseTurns(double turns) {
        c = std::cos(2.0 * PI * turns);
        s = std::sin(2.0 * PI * turns);
    }
    float Next() {
        const float out = static_cast<float>(s);
        const double nc = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nc;
        return out;
    }
};

// xorshift32: the clips must sound the same on every run and must not
// disturb the game's own random sequence.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Zero-delay-feedback state-variable filter: stays stable when the cutoff
// sweeps close to Nyquist, which the simpler forms do not.
struct BandPass {
    float ic1 = 0, ic2 = 0;
    float Process(float in, float cutoffHz, float q, int sampleRate) {
        float g =
            static_cast<float>(std::tan(PI * std::min<double>(cutoffHz, 0.45 * sampleRate) / sampleRate));
        float k = 1.0f / q;
        float a1 = 1.0f / (1.0f + g * (g + k));
        float a2 = g * a1;
        float a3 = g * a2;
        float v3 = in - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return v1;
    }
};

// Smooth ramp 0 -> 1 over lengthSeconds (smoothstep: flat at both ends, so
// no corner and no click; a polynomial because cos here cost a quarter of the music).
float Ramp(double t, double lengthSeconds) {
    if (t <= 0) return 0.0f;
    if (t >= lengthSeconds) return 1.0f;
    float x = static_cast<float>(t / lengthSeconds);
    return x * x * (3.0f - 2.0f * x);
}

struct Buffer {
    int sampleRate = 0;
    std::vector<float> data;

    Buffer(int rate, std::size_t count) : sampleRate(rate), data(count, 0.0f) {}
    std::size_t Index(double seconds) const {
        double i = std::floor(seconds * sampleRate + 0.5);
        return i <= 0 ? 0 : std::min(static_cast<std::size_t>(i), data.size());
    }
};

struct Partial {
    float ratio = 1.0f;
    float amp = 1.0f;
    float decayPerSecond = 0.0f;
    float detune = 0.0f;  // a second, slightly sharp copy of this partial (ratio of frequency)
};

constexpr std::size_t MAX_PARTIALS = 6;

struct Note {
    double startSeconds = 0;
    double holdSeconds = 0;  // full level (apart from the partials' decay) until the release
    double frequency = 440;
    float amp = 1.0f;
    double attackSeconds = 0.005;
    double releaseSeconds = 0.05;
    std::span<const Partial> partials;
};

// Sums a note's partials into the buffer from start to the end of its
// release; the release ends at exactly zero.
void AddNote(Buffer& b, const Note& n) {
    assert(n.partials.size() <= MAX_PARTIALS);
    const std::size_t from = b.Index(n.startSeconds);
    const std::size_t to = b.Index(n.startSeconds + n.holdSeconds + n.releaseSeconds);
    const double dt = 1.0 / b.sampleRate;
    std::array<Oscillator, MAX_PARTIALS> osc{};
    std::array<Oscillator, MAX_PARTIALS> detuned{};
    std::array<float, MAX_PARTIALS> level{};
    std::array<float, MAX_PARTIALS> decayStep{};
    const std::size_t count = n.partials.size();
    for (std::size_t p = 0; p < count; ++p) {
        const Partial& part = n.partials[p];
        osc[p].SetFrequency(n.frequency * part.ratio, b.sampleRate);
        detuned[p].SetFrequency(n.frequency * part.ratio * (1.0 + part.detune), b.sampleRate);
        // The detuned copy starts a quarter turn on so the pair never starts in a cancelling null.
        detuned[p].SetPhaseTurns(0.25);
        level[p] = part.amp * (part.detune != 0 ? 0.5f : 1.0f);
        decayStep[p] = static_cast<float>(std::exp(-part.decayPerSecond * dt));
    }
    for (std::size_t i = from; i < to; ++i) {
        double t = static_cast<double>(i - from) * dt;
        float env = Ramp(t, n.attackSeconds);
        if (t > n.holdSeconds) env *= 1.0f - Ramp(t - n.holdSeconds, n.releaseSeconds);
        float s = 0;
        for (std::size_t p = 0; p < count; ++p) {
            float v = osc[p].Next();
            if (n.partials[p].detune != 0) v = v + detuned[p].Next();
            s += v * level[p];
            level[p] *= decayStep[p];
        }
        b.data[i] += s * env * n.amp;
    }
}

// Filtered noise: a bandpass whose centre slides from fromHz to toHz, shaped
// by a raised-cosine attack and an exponential decay that fades to zero.
struct NoiseBurst {
    double startSeconds = 0;
    double lengthSeconds = 0.05;
    float amp = 1.0f;
    double attackSeconds = 0.002;
    float decayPerSecond = 40.0f;
    float fromHz = 1000, toHz = 1000;
    float q = 1.0f;
    std::uint32_t seed = 1;
};

void AddNoise(Buffer& b, const NoiseBurst& n) {
    const std::size_t from = b.Index(n.startSeconds);
    const std::size_t to = b.Index(n.startSeconds + n.lengthSeconds);
    const double dt = 1.0 / b.sampleRate;
    Noise noise(n.seed);
    BandPass filter;
    const double fadeSeconds = std::min(0.01, n.lengthSeconds * 0.25);
    for (std::size_t i = from; i < to; ++i) {
        double t = static_cast<double>(i - from) * dt;
        double x = t / n.lengthSeconds;
        float cutoff = static_cast<float>(n.fromHz * std::pow(n.toHz / n.fromHz, x));
        float env = Ramp(t, n.attackSeconds) * static_cast<float>(std::exp(-n.decayPerSecond * t)) *
                    (1.0f - Ramp(t - (n.lengthSeconds - fadeSeconds), fadeSeconds));
        b.data[i] += filter.Process(noise.Next(), cutoff, n.q, b.sampleRate) * env * n.amp;
    }
}

// A sine whose pitch falls from fromHz towards toHz: the body of a thud.
void AddDrop(Buffer& b, double startSeconds, double lengthSeconds, double fromHz, double toHz,
             double sweepPerSecond, float amp, float decayPerSecond) {
    const std::size_t from = b.Index(startSeconds);
    const std::size_t to = b.Index(startSeconds + lengthSeconds);
    const double dt = 1.0 / b.sampleRate;
    Oscillator osc;
    for (std::size_t i = from; i < to; ++i) {
        double t = static_cast<double>(i - from) * dt;
        osc.SetFrequency(toHz + (fromHz - toHz) * std::exp(-sweepPerSecond * t), b.sampleRate);
        float env = Ramp(t, 0.002) * static_cast<float>(std::exp(-decayPerSecond * t)) *
                    (1.0f - Ramp(t - (lengthSeconds - 0.01), 0.01));
        b.data[i] += osc.Next() * env * amp;
    }
}

// Scales to the wanted peak, fades the last fadeSeconds to silence and
// quantises with rounding.
void Finish(const Buffer& b, float peak, double fadeSeconds, SynthesizedClip& out) {
    float highest = 0;
    for (float v : b.data) highest = std::max(highest, std::fabs(v));
    const float gain = highest > 0 ? peak / highest : 0.0f;
    const std::size_t n = b.data.size();
    const std::size_t fade = std::min(n, static_cast<std::size_t>(fadeSeconds * b.sampleRate));
    out.SampleRate = b.sampleRate;
    out.Samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        float v = b.data[i] * gain;
        if (i + fade >= n && fade > 0)
            v *= 1.0f - Ramp(static_cast<double>(i + fade + 1 - n), static_cast<double>(fade));
        v = std::clamp(v, -1.0f, 1.0f);
        const float scaled = v * 32767.0f;
        out.Samples[i] = static_cast<std::int16_t>(scaled >= 0 ? scaled + 0.5f : scaled - 0.5f);
    }
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// ---- the clips ----

constexpr float EFFECT_PEAK = 0.85f;
constexpr float MUSIC_PEAK = 0.6f;

// Lengths in seconds, in AudioType order.
constexpr double MUSIC_BPM = 120.0;
constexpr double BEAT_SECONDS = 60.0 / MUSIC_BPM;
constexpr int MUSIC_BARS = 8;
constexpr double BAR_SECONDS = 4 * BEAT_SECONDS;
constexpr std::array<double, AudioClipSynth::CLIP_COUNT> LENGTH_SECONDS = {
    MUSIC_BARS * BAR_SECONDS,  // BackgroundMusic: 16 s
    0.30,                      // MoneyDropSound
    0.55,                      // MoneyGetterSound
    1.10,                      // TileUnlockSound
    0.32,                      // SupplyGetterSound
    0.22,                      // SupplyDropSound
};

// A coin: a stiff metal disc rings at inharmonic partials that die fast;
// two strikes a moment apart make it a clink rather than a ping.
void RenderMoneyDrop(Buffer& b) {
    static constexpr Partial COIN[] = {
        {1.00f, 1.00f, 18.0f}, {1.48f, 0.60f, 24.0f}, {2.33f, 0.45f, 31.0f}, {3.10f, 0.25f, 42.0f}};
    AddNote(b, {.startSeconds = 0.0,
                .holdSeconds = 0.24,
                .frequency = 2350,
                .amp = 1.0f,
                .attackSeconds = 0.0008,
                .releaseSeconds = 0.05,
                .partials = COIN});
    AddNote(b, {.startSeconds = 0.055,
                .holdSeconds = 0.19,
                .frequency = 2650,
                .amp = 0.65f,
                .attackSeconds = 0.0008,
                .releaseSeconds = 0.05,
                .partials = COIN});
    AddNoise(b, {.startSeconds = 0,
                 .lengthSeconds = 0.012,
                 .amp = 0.5f,
                 .attackSeconds = 0.0005,
                 .decayPerSecond = 300,
                 .fromHz = 7000,
                 .toHz = 6000,
                 .q = 0.8f,
                 .seed = 11});
}

// The till: a short bright "cha" of noise, then two soft bells a fourth apart, rising.
void RenderMoneyGetter(Buffer& b) {
    static constexpr Partial BELL[] = {
        {1.0f, 1.0f, 7.0f}, {2.0f, 0.30f, 10.0f}, {3.0f, 0.10f, 14.0f}, {4.2f, 0.06f, 22.0f}};
    AddNoise(b, {.startSeconds = 0,
                 .lengthSeconds = 0.07,
                 .amp = 0.55f,
                 .attackSeconds = 0.002,
                 .decayPerSecond = 45,
                 .fromHz = 5200,
                 .toHz = 4200,
                 .q = 1.2f,
                 .seed = 23});
    AddNote(b, {.startSeconds = 0.03,
                .holdSeconds = 0.18,
                .frequency = Midi(88),
                .amp = 0.7f,
                .attackSeconds = 0.003,
                .releaseSeconds = 0.12,
                .partials = BELL});  // E6
    AddNote(b, {.startSeconds = 0.12,
                .holdSeconds = 0.30,
                .frequency = Midi(93),
                .amp = 0.8f,
                .attackSeconds = 0.003,
                .releaseSeconds = 0.12,
                .partials = BELL});  // A6
}

// Unlock: C major arpeggio up to the octave, each note a little bell left to ring.
void RenderTileUnlock(Buffer& b) {
    static constexpr Partial CHIME[] = {
        {1.0f, 1.0f, 3.5f}, {2.0f, 0.40f, 5.0f}, {3.0f, 0.15f, 7.0f}, {4.07f, 0.08f, 9.0f}};
    static constexpr int NOTES[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        double start = 0.08 * i;
        double end = LENGTH_SECONDS[static_cast<std::size_t>(AudioType::TileUnlockSound)] - 0.02;
        AddNote(b, {.startSeconds = start,
                    .holdSeconds = end - start - 0.3,
                    .frequency = Midi(NOTES[i]),
                    .amp = i == 3 ? 0.9f : 0.7f,
                    .attackSeconds = 0.003,
                    .releaseSeconds = 0.3,
                    .partials = CHIME});
    }
}

// Cloth lifted: a rising swish of filtered noise over a soft low pluck.
void RenderSupplyGetter(Buffer& b) {
    static constexpr Partial PLUCK[] = {{1.0f, 1.0f, 12.0f}, {2.0f, 0.25f, 20.0f}, {3.0f, 0.08f, 30.0f}};
    AddNoise(b, {.startSeconds = 0,
                 .lengthSeconds = 0.30,
                 .amp = 1.0f,
                 .attackSeconds = 0.08,
                 .decayPerSecond = 9,
                 .fromHz = 700,
                 .toHz = 2600,
                 .q = 1.4f,
                 .seed = 37});
    AddNote(b, {.startSeconds = 0.02,
                .holdSeconds = 0.18,
                .frequency = Midi(67),
                .amp = 0.35f,
                .attackSeconds = 0.004,
                .releaseSeconds = 0.08,
                .partials = PLUCK});  // G4
}

// Set down: a low falling thump with a short round pop on top, so small
// speakers that cannot play the thump still give the pop.
void RenderSupplyDrop(Buffer& b) {
    static constexpr Partial POP[] = {{1.0f, 1.0f, 45.0f}, {2.0f, 0.2f, 70.0f}};
    AddDrop(b, 0, 0.21, 260, 100, 25, 1.0f, 18);
    AddNote(b, {.startSeconds = 0.003,
                .holdSeconds = 0.08,
                .frequency = 520,
                .amp = 0.6f,
                .attackSeconds = 0.002,
                .releaseSeconds = 0.05,
                .partials = POP});
    AddNoise(b, {.startSeconds = 0,
                 .lengthSeconds = 0.03,
                 .amp = 0.25f,
                 .attackSeconds = 0.001,
                 .decayPerSecond = 120,
                 .fromHz = 900,
                 .toHz = 500,
                 .q = 0.9f,
                 .seed = 41});
}

// ---- music: eight bars of I-vi-IV-V in C, pad + bass + plucked melody + shaker ----

struct Chord {
    int notes[3];
    int bass;
};
constexpr Chord CHORDS[MUSIC_BARS] = {
    {{55, 60, 64}, 48},  // C  (G3 C4 E4), C3
    {{57, 60, 64}, 45},  // Am (A3 C4 E4), A2
    {{57, 60, 65}, 41},  // F  (A3 C4 F4), F2
    {{55, 59, 62}, 43},  // G  (G3 B3 D4), G2
    {{55, 60, 64}, 48},  // C
    {{57, 60, 64}, 45},  // Am
    {{57, 60, 65}, 41},  // F
    {{55, 59, 62}, 43},  // G, resolving into the first bar when the loop comes round
};

struct MelodyNote {
    int bar;
    double beat;
    double lengthBeats;
    int note;
};
// One row per bar.
// clang-format off
constexpr MelodyNote MELODY[] = {
    {0, 0, 1, 76}, {0, 1, 1, 79}, {0, 2, 0.5, 81}, {0, 2.5, 0.5, 79}, {0, 3, 1, 76},
    {1, 0, 1, 72}, {1, 1, 0.5, 76}, {1, 1.5, 0.5, 74}, {1, 2, 1, 72}, {1, 3, 1, 69},
    {2, 0, 1, 72}, {2, 1, 0.5, 69}, {2, 1.5, 0.5, 72}, {2, 2, 1.5, 74},
    {3, 0, 1, 74}, {3, 1, 1, 79}, {3, 2, 0.5, 74}, {3, 2.5, 0.5, 76}, {3, 3, 1, 74},
    {4, 0, 0.5, 79}, {4, 0.5, 0.5, 76}, {4, 1, 1, 79}, {4, 2, 1, 84}, {4, 3, 1, 81},
    {5, 0, 1, 81}, {5, 1, 0.5, 79}, {5, 1.5, 0.5, 76}, {5, 2, 1.5, 72},
    {6, 0, 1, 77}, {6, 1, 1, 81}, {6, 2, 0.5, 79}, {6, 2.5, 0.5, 77}, {6, 3, 1, 76},
    {7, 0, 1.5, 74}, {7, 1.5, 0.5, 71}, {7, 2, 1, 74},
};
// clang-format on

void RenderMusic(Buffer& b) {
    static constexpr Partial PAD[] = {{1.0f, 1.0f, 0.15f, 0.003f}, {2.0f, 0.22f, 0.3f}, {3.0f, 0.06f, 0.5f}};
    static constexpr Partial BASS[] = {{1.0f, 1.0f, 2.2f}, {2.0f, 0.35f, 4.0f}, {3.0f, 0.08f, 6.0f}};
    static constexpr Partial PLUCK[] = {
        {1.0f, 1.0f, 2.8f}, {2.0f, 0.35f, 4.5f}, {3.0f, 0.14f, 7.0f}, {4.0f, 0.05f, 10.0f}};
    const double loopEnd = MUSIC_BARS * BAR_SECONDS;
    // Everything has died away this long before the loop point, so the seam is silent.
    constexpr double TAIL_SECONDS = 0.2;

    for (int bar = 0; bar < MUSIC_BARS; ++bar) {
        const Chord& c = CHORDS[bar];
        const double start = bar * BAR_SECONDS;
        const bool last = bar == MUSIC_BARS - 1;
        // Pads overlap the next bar with their release; the last one must end before the seam.
        const double release = last ? 0.5 : 0.45;
        const double hold = last ? BAR_SECONDS - release - TAIL_SECONDS - 0.05 : BAR_SECONDS - 0.1;
        for (int n : c.notes)
            AddNote(b, {.startSeconds = start,
                        .holdSeconds = hold,
                        .frequency = Midi(n),
                        .amp = 0.16f,
                        .attackSeconds = 0.25,
                        .releaseSeconds = release,
                        .partials = PAD});
        for (int beat = 0; beat < 4; beat += 2) {
            const bool finalBeat = last && beat == 2;
            AddNote(b, {.startSeconds = start + beat * BEAT_SECONDS,
                        .holdSeconds = finalBeat ? BEAT_SECONDS : 2 * BEAT_SECONDS - 0.12,
                        .frequency = Midi(c.bass),
                        .amp = 0.42f,
                        .attackSeconds = 0.008,
                        .releaseSeconds = 0.1,
                        .partials = BASS});
        }
        // A quiet shaker on the off-beats keeps it moving without drums.
        for (int eighth = 1; eighth < 8; eighth += 2) {
            if (last && eighth == 7) break;
            AddNoise(b, {.startSeconds = start + eighth * BEAT_SECONDS / 2,
                         .lengthSeconds = 0.06,
                         .amp = 0.05f,
                         .attackSeconds = 0.004,
                         .decayPerSecond = 55,
                         .fromHz = 6500,
                         .toHz = 5500,
                         .q = 1.5f,
                         .seed = static_cast<std::uint32_t>(101 + bar * 8 + eighth)});
        }
    }
    for (const MelodyNote& m : MELODY) {
        const double start = m.bar * BAR_SECONDS + m.beat * BEAT_SECONDS;
        const double hold =
            std::min(m.lengthBeats * BEAT_SECONDS - 0.03, loopEnd - TAIL_SECONDS - 0.08 - start);
        AddNote(b, {.startSeconds = start,
                    .holdSeconds = hold,
                    .frequency = Midi(m.note),
                    .amp = 0.3f,
                    .attackSeconds = 0.006,
                    .releaseSeconds = 0.08,
                    .partials = PLUCK});
    }
}

}  // namespace

const char* AudioClipSynth::ClipName(AudioType type) {
    return EnumName(type);
}

int AudioClipSynth::SampleRate(AudioType type) {
    return type == AudioType::BackgroundMusic ? MUSIC_SAMPLE_RATE : EFFECT_SAMPLE_RATE;
}

std::size_t AudioClipSynth::SampleCount(AudioType type) {
    auto i = static_cast<std::size_t>(type);
    if (i >= CLIP_COUNT) return 0;
    return static_cast<std::size_t>(std::llround(LENGTH_SECONDS[i] * SampleRate(type)));
}

float AudioClipSynth::LengthSeconds(AudioType type) {
    return static_cast<float>(SampleCount(type)) / static_cast<float>(SampleRate(type));
}

void AudioClipSynth::Render(AudioType type, SynthesizedClip& out) {
    out.Name = ClipName(type);
    Buffer b(SampleRate(type), SampleCount(type));
    float peak = EFFECT_PEAK;
    double fade = 0.01;
    switch (type) {
        case AudioType::BackgroundMusic:
            RenderMusic(b);
            peak = MUSIC_PEAK;
            fade = 0.05;
            break;
        case AudioType::MoneyDropSound:
            RenderMoneyDrop(b);
            break;
        case AudioType::MoneyGetterSound:
            RenderMoneyGetter(b);
            break;
        case AudioType::TileUnlockSound:
            RenderTileUnlock(b);
            break;
        case AudioType::SupplyGetterSound:
            RenderSupplyGetter(b);
            break;
        case AudioType::SupplyDropSound:
            RenderSupplyDrop(b);
            break;
    }
    Finish(b, peak, fade, out);
}

const std::array<SynthesizedClip, AudioClipSynth::CLIP_COUNT>& AudioClipSynth::All() {
    static const std::array<SynthesizedClip, CLIP_COUNT> clips = [] {
        std::array<SynthesizedClip, CLIP_COUNT> all;
        for (std::size_t i = 0; i < CLIP_COUNT; ++i) Render(static_cast<AudioType>(i), all[i]);
        return all;
    }();
    return clips;
}

void AudioClipSynth::RegisterLengths(AudioClipRegistry& registry) {
    for (std::size_t i = 0; i < CLIP_COUNT; ++i) {
        auto type = static_cast<AudioType>(i);
        registry.Register(ClipName(type), LengthSeconds(type));
    }
}

}  // namespace tt
