/*
 * Measures the synthesised clips as raw 16-bit samples, with no audio device involved. Two helpers
 * turn samples into a loudness and a peak relative to full scale, and the tests hold these against
 * limits. One parameterised test runs the same checks on each listed sound, a second looks at the
 * music's loop point and inner seconds, and a third compares registered lengths with rendered
 * ones. The clips come from one shared list indexed by the enum's numeric value, so list and enum
 * must keep the same order.
 */
#include "presentation/audio_clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/audio_clip_registry.h"

namespace tt {
// Test names and failure messages show the member, not its bytes.
inline void PrintTo(AudioType type, std::ostream* os) {
    *os << EnumName(type);
}
}  // namespace tt

namespace tt::test {
namespace {

// The largest positive 16-bit sample; dividing by it puts levels on a scale where 1.0 is the
// loudest.
constexpr double FULL_SCALE = 32767.0;

// Root mean square over the half-open range from..to, which must lie inside s. Samples that are
// all 3277 give about 0.1. An empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) / FULL_SCALE : 0.0;
}

// Widens to int before taking the absolute value, because -32768 has no positive 16-bit
// counterpart. No samples give 0.
double Peak(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak / FULL_SCALE;
}

class AudioClipSynthTest : public ::testing::TestWithParam<AudioType> {};

TEST_P(AudioClipSynthTest, ClipIsAudibleUnclippedAndStartsAndEndsAtRest) {
    const AudioType type = GetParam();
    const SynthesizedClip& clip = AudioClipSynth::All()[static_cast<std::size_t>(type)];
    EXPECT_EQ(clip.Name, EnumName(type));
    // Stops the test on a wrong count, since the checks below read the first, last and trailing
    // samples.
    ASSERT_EQ(clip.Samples.size(), AudioClipSynth::SampleCount(type));
    EXPECT_EQ(clip.SampleRate, AudioClipSynth::SampleRate(type));
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), AudioClipSynth::LengthSeconds(type));

    const std::vector<std::int16_t>& s = clip.Samples;
    const double peak = Peak(s);
    // In sample values the peak has to lie between about 9830 and 32112.
    EXPECT_GT(peak, 0.3);
    EXPECT_LT(peak, 0.98) << "headroom: no sample reaches full scale";
    EXPECT_GT(Rms(s, 0, s.size()), 0.02);

    double mean = 0;
    for (std::int16_t v : s) mean += v;
    // A mean of 0.01 is about 328 sample steps away from zero.
    EXPECT_LT(std::fabs(mean / double(s.size()) / FULL_SCALE), 0.01) << "no DC offset";

    // A sound that jumps in or out of silence clicks.
    EXPECT_LT(std::abs(int(s.front())), 100);
    EXPECT_LT(std::abs(int(s.back())), 100);
    // Samples per millisecond, rounded down: a rate of 44100 would give 44, so the tail checked
    // below would be 132 samples. The clip must be at least that long, as the subtraction is
    // unsigned.
    const std::size_t ms = static_cast<std::size_t>(clip.SampleRate / 1000);
    EXPECT_LT(Rms(s, s.size() - 3 * ms, s.size()), 0.01);
}

// The last argument names each run after its sound. A new sound is tested only once it is added to
// this list.
INSTANTIATE_TEST_SUITE_P(EveryAudioType, AudioClipSynthTest,
                         ::testing::Values(AudioType::BackgroundMusic, AudioType::MoneyDropSound,
                                           AudioType::MoneyGetterSound, AudioType::TileUnlockSound,
                                           AudioType::SupplyGetterSound, AudioType::SupplyDropSound),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST(AudioClipSynthMusic, LoopsWithoutAClickAndNeverFallsSilentInside) {
    const SynthesizedClip& music =
        AudioClipSynth::All()[static_cast<std::size_t>(AudioType::BackgroundMusic)];
    const std::vector<std::int16_t>& s = music.Samples;
    ASSERT_FALSE(s.empty());
    EXPECT_GE(music.LengthSeconds(), 8.0f);
    EXPECT_LE(music.LengthSeconds(), 16.0f);

    // Round the loop point: the last samples run into the first without a step.
    const std::size_t window = static_cast<std::size_t>(music.SampleRate / 100);
    // The window is 10 ms. The end must be almost silent over all of it, while the start is held
    // to a looser limit over its first tenth, 1 ms.
    EXPECT_LT(Rms(s, s.size() - window, s.size()), 0.002);
    EXPECT_LT(Rms(s, 0, window / 10), 0.01);
    EXPECT_LT(std::abs(int(s.back()) - int(s.front())), 50);

    // Every second but the breath before the loop point carries sound.
    const std::size_t second = static_cast<std::size_t>(music.SampleRate);
    // Steps through whole seconds only: a clip of 10.5 seconds is checked from second 0 to second
    // 9, and the last half second is left out.
    for (std::size_t from = 0; from + second <= s.size(); from += second)
        EXPECT_GT(Rms(s, from, from + second), 0.03) << "second " << from / second;
}

TEST(AudioClipSynthRegistry, LengthsAreKnownWithoutRenderingAndMatchTheRenderedClips) {
    AudioClipRegistry registry;
    // Fills the registry from the synthesiser before this test asks for the rendered clips, then
    // holds each length against the real sample data.
    AudioClipSynth::RegisterLengths(registry);
    for (const SynthesizedClip& clip : AudioClipSynth::All()) {
        ASSERT_TRUE(registry.Has(clip.Name)) << clip.Name;
        EXPECT_FLOAT_EQ(registry.LengthSeconds(clip.Name), clip.LengthSeconds()) << clip.Name;
    }
    SynthesizedClip again;
    AudioClipSynth::Render(AudioType::SupplyGetterSound, again);
    // Index 4 has to be SupplyGetterSound's enum value. A fresh render must match the shared clip
    // sample for sample.
    EXPECT_EQ(again.Samples, AudioClipSynth::All()[4].Samples) << "rendering is deterministic";
}

}  // namespace
}  // namespace tt::test
