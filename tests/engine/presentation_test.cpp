/*
 * Checks the animator, the audio source and haptics through what a caller can observe: state names
 * and times, calls recorded by the null audio device, and lines in the log. The animator tests
 * share one animator whose list of states also sets their priority. The audio tests share one
 * source and a statically reached device and clip registry, so their fixture clears both around a
 * test. Time moves when a test calls Frames or Seconds, with a frame counting as a sixtieth of a
 * second. The haptics tests swap a static sink and put the default back before they end.
 */
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/haptics.h"
#include "harness.h"

namespace tt::test {
namespace {

// ---- Animator ----

class AnimatorTest : public EngineTest {
protected:
    // Idle by default, Walk and Work selected by bools, Pick a one-shot selected by a trigger.
    AnimatorTest() {
        anim = GameObject::Create("skin")->AddComponent<Animator>();
        // A state gives its name, its length in seconds, whether it loops and the parameter that
        // selects it. Idle stands first and names no parameter, so it is the fallback; among the
        // others the earlier one wins when several are asked for.
        anim->AddState({"Idle", 2.0f, true, ""});
        anim->AddState({"Walk", 0.8f, true, "Walk"});
        anim->AddState({"Work", 1.5f, true, "Work"});
        anim->AddState({"Pick", 0.5f, false, "Pick"});
        // Setting and then clearing leaves Pick known as a trigger but not pending, so the tests
        // begin in Idle.
        anim->SetTrigger("Pick");
        anim->ResetTrigger("Pick");
        anim->AddLayer("Arms");
        // The base layer holds index 0, so Arms gets 1 and LeftArm 2. LayersByNameAndWeight relies
        // on these numbers.
        anim->AddLayer("LeftArm", 0.3f);
    }
    // What a character's animation controller does to change its look.
    void Change(const char* kind) {
        // For a moment no selecting bool is set, even when the same look is asked for again. The
        // animator must not drop to Idle in that gap, or the running cycle would start over. An
        // empty kind leaves them all off.
        for (const char* k : {"Walk", "Work"}) anim->SetBool(k, false);
        if (*kind) anim->SetBool(kind, true);
    }
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirTypesAndDefaults) {
    anim->SetBool("Carry", true);
    anim->SetFloat("Blend", 0.25f);
    anim->SetInteger("Combo", 3);
    EXPECT_TRUE(anim->GetBool("Carry"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 0.25f);
    EXPECT_EQ(anim->GetInteger("Combo"), 3);
    EXPECT_FALSE(anim->GetBool("Missing"));
    EXPECT_EQ(anim->GetFloat("Missing"), 0.0f);
    EXPECT_FALSE(anim->HasParameter("Missing")) << "reading does not create";
    anim->SetBool("Carry", false);
    EXPECT_FALSE(anim->GetBool("Carry"));
    // Counted while Carry already exists, so a second entry for the same name would show as
    // growth.
    std::size_t n = anim->Parameters().size();
    anim->SetBool("Carry", true);
    EXPECT_EQ(anim->Parameters().size(), n) << "setting again reuses the parameter";
}

TEST_F(AnimatorTest, BoolsSelectStatesWithoutRestartingTheCurrentOne) {
    EXPECT_EQ(anim->CurrentStateName(), "Idle") << "first state is the default";
    Change("Walk");
    EXPECT_EQ(anim->CurrentStateName(), "Walk");
    Frames(12);
    // 12 frames are 0.2 s, well inside Walk's 0.8 s, so no wrap at the end of the loop disturbs
    // the comparison below.
    float walked = anim->StateTimeSeconds();
    EXPECT_NEAR(walked, 0.2f, 1e-4);
    Change("Walk");  // all off, then Walk on again
    Frames(1);
    EXPECT_GT(anim->StateTimeSeconds(), walked) << "the walk cycle keeps its phase";
    Change("Work");
    EXPECT_TRUE(anim->IsInState("Work"));
    EXPECT_EQ(anim->StateTimeSeconds(), 0.0f);
    Change("");
    EXPECT_EQ(anim->CurrentStateName(), "Idle") << "no selecting bool left: back to the default";

    anim->Play("Special");
    EXPECT_EQ(anim->CurrentStateName(), "Special") << "playing an unknown state adds it";
    EXPECT_FLOAT_EQ(anim->CurrentStateLengthSeconds(), Animator::DEFAULT_STATE_LENGTH_SECONDS);
    Frames(30);
    EXPECT_EQ(anim->CurrentStateName(), "Special") << "a played state holds until parameters change";
    // The second argument is a fraction of the state's length: half of Work's 1.5 s is 0.75 s.
    anim->Play("Work", 0.5f);
    EXPECT_NEAR(anim->StateTimeSeconds(), 0.75f, 1e-5);
}

TEST_F(AnimatorTest, OneShotStateEndsIntoWhatTheParametersAsk) {
    Change("Walk");
    // The trigger stays pending while Walk is selected, because Walk is listed before Pick. It is
    // taken as soon as Walk's bool goes off.
    anim->SetTrigger("Pick");
    EXPECT_EQ(anim->CurrentStateName(), "Walk") << "the earlier state in the list wins";
    Change("");
    EXPECT_EQ(anim->CurrentStateName(), "Pick");
    EXPECT_FALSE(anim->GetBool("Pick")) << "entering the state spent the trigger";

    anim->SetSpeed(2.0f);
    Frames(12);  // 0.2 s at double speed
    // 0.4 s of Pick's 0.5 s have played, which gives 0.8.
    EXPECT_NEAR(anim->NormalizedTime(), 0.8f, 1e-3);
    // Six more frames bring the total to 0.6 s, past the end. Pick does not loop and its trigger
    // is spent, so the fallback takes over.
    Frames(6);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");

    float idleTime = anim->StateTimeSeconds();
    anim->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(anim->StateTimeSeconds(), idleTime) << "a disabled animator stands still";
}

TEST_F(AnimatorTest, LayersByNameAndWeight) {
    EXPECT_EQ(anim->LayerCount(), 3);
    EXPECT_EQ(anim->GetLayerName(0), Animator::BASE_LAYER);
    EXPECT_EQ(anim->GetLayerIndex("Arms"), 1);
    EXPECT_EQ(anim->GetLayerIndex("RightArm"), -1);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(2), 0.3f);
    anim->SetLayerWeight(1, 1.5f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f) << "weights stay within 0..1";
    // There are layers 0 to 2. An index beyond them is reported as a warning, and its weight reads
    // as zero.
    anim->SetLayerWeight(7, 1.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no layer 7"));
    EXPECT_EQ(anim->GetLayerWeight(7), 0.0f);
    EXPECT_EQ(anim->AddLayer("Arms"), 1) << "adding an existing layer finds it";

    std::vector<std::string> heard;
    anim->OnAnimationEvent.Subscribe([&](const std::string& e) { heard.push_back(e); });
    // Subscribers are called before the raise returns, so no frame has to run before the check.
    anim->RaiseAnimationEvent("Throw");
    EXPECT_EQ(heard, (std::vector<std::string>{"Throw"}));
}

// ---- AudioSource on the null device ----

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        // With no device given, sound goes to the null device. Its record is cleared so that the
        // call counts below start from zero.
        Audio::SetDevice(nullptr);
        Audio::NullDevice().Reset();
        Audio::Clips().Register("coin", 0.5f);
        Audio::Clips().Register("music", 30.0f);
        GameObject* go = GameObject::Create("speaker");
        // The object is inactive while the source is added, so play-on-awake is off before the
        // source is first enabled. Otherwise enabling it would start playback, as the last audio
        // test shows.
        go->SetActive(false);
        source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        go->SetActive(true);
    }
    // The clip registry is static, and its entries would carry over into later tests.
    ~AudioTest() override { Audio::Clips().Clear(); }
    NullAudioDevice& device() { return Audio::NullDevice(); }
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayLastsTheClipLengthOverPitch) {
    source->SetClip("coin");
    source->SetVolume(0.8f);
    source->SetPitch(2.0f);
    source->Play();
    ASSERT_NE(device().LastCall(), nullptr);
    const AudioCall& play = *device().LastCall();
    EXPECT_EQ(play.Kind, AudioCallKind::Play);
    EXPECT_EQ(play.Clip, "coin");
    EXPECT_FLOAT_EQ(play.Params.Volume, 0.8f);
    EXPECT_FLOAT_EQ(play.Params.Pitch, 2.0f);
    EXPECT_FALSE(play.Params.Loop);
    EXPECT_TRUE(source->isPlaying());
    // 0.2 s is short of the 0.25 s the sound lasts; the next step makes it 0.3 s, just past the
    // end.
    Seconds(0.2f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(source->isPlaying()) << "0.5 s at double pitch is over after 0.25 s";

    // Real time, not game time: sounds go on while the game is paused.
    Time::SetTimeScale(0.0f);
    source->Play();
    // 20 frames are about 0.33 s of real time, again longer than 0.25 s.
    Frames(20);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopsUntilStoppedAndRestartsOnPlay) {
    source->SetClip("music");
    source->SetLoop(true);
    source->Play();
    // Longer than the 30 s clip, so the source is still playing because it loops.
    Seconds(40.0f);
    EXPECT_TRUE(source->isPlaying());
    source->Play();
    EXPECT_EQ(device().CountCalls(AudioCallKind::Stop), 1) << "Play restarts from the beginning";
    EXPECT_EQ(device().CountCalls(AudioCallKind::Play, "music"), 2);
    source->SetVolume(0.25f);
    source->SetMute(true);
    // A change made while a voice plays reaches the device as an update with the full set of
    // parameters. Muting does not alter the volume, so unmuting can bring back 0.25.
    const AudioCall& update = *device().LastCall();
    EXPECT_EQ(update.Kind, AudioCallKind::Update);
    EXPECT_TRUE(update.Params.Mute);
    EXPECT_FLOAT_EQ(update.Params.Volume, 0.25f);
    EXPECT_TRUE(update.Params.Loop);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device().PlayingVoiceCount(), 0);
}

TEST_F(AudioTest, OneShotsOverlapAndStopWithTheSource) {
    // Play is not called here, so the voices counted below are the coins alone. A one-shot names
    // its own clip and leaves the source's clip as it is.
    source->SetClip("music");
    source->SetVolume(0.5f);
    source->PlayOneShot("coin", 0.5f);
    source->PlayOneShot("coin");
    EXPECT_EQ(device().PlayingVoiceCount(), 2);
    EXPECT_FLOAT_EQ(device().LastCall()->Params.Volume, 0.5f);
    // The last two calls are the two one-shots. The first had a scale of 0.5, so 0.5 * 0.5 = 0.25;
    // the second used the default scale and kept 0.5.
    EXPECT_FLOAT_EQ(device().Call(device().CallCount() - 2).Params.Volume, 0.25f) << "volume times scale";
    EXPECT_TRUE(source->isPlaying()) << "one-shots count as playing";
    // Past the coin's 0.5 s, so both voices have run out by themselves.
    Seconds(0.6f);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot("coin");
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_EQ(device().PlayingVoiceCount(), 0) << "disabling silences the source";
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEnableAndEmptyClipWarns) {
    GameObject* go = GameObject::Create("music");
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->SetClip("music");
    music->SetLoop(true);
    EXPECT_FALSE(music->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(music->isPlaying());

    // The fixture's source was not given a clip, so Play warns and starts nothing.
    source->Play();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no clip"));
    EXPECT_FALSE(source->isPlaying());
}

// ---- Haptics ----

TEST_F(EngineTest, HapticsLogByDefaultAndGoToAnInstalledSink) {
    Haptics::Play("Success");
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "haptic: Success"));
    std::vector<std::string> played;
    Haptics::SetSink([&](std::string_view p) { played.emplace_back(p); });
    Haptics::Play("LightImpact");
    // Also drops the lambda, which holds a reference to the local list.
    Haptics::ResetSink();
    Haptics::Play("Warning");
    EXPECT_EQ(played, (std::vector<std::string>{"LightImpact"}));
    EXPECT_TRUE(Log::Contains("haptic: Warning"));
    // An installed sink replaces the log sink; it does not run beside it.
    EXPECT_FALSE(Log::Contains("haptic: LightImpact"));
}

// A station plays its pattern on every item it hands over: the log says it once per pattern.
TEST_F(EngineTest, TheLogSinkWritesEachPatternOnceUntilTheSinkChanges) {
    auto lines = [](const char* pattern) {
        int n = 0;
        for (const LogLine& l : Log::Lines())
            if (l.text == std::string("haptic: ") + pattern) ++n;
        return n;
    };
    for (int i = 0; i < 5; ++i) Haptics::Play("LightImpact");
    Haptics::Play("Success");
    EXPECT_EQ(lines("LightImpact"), 1);
    EXPECT_EQ(lines("Success"), 1);
    // Changing the sink makes the log sink forget which patterns it has written. The count then
    // reaches 2: one line from before the change and one from after it.
    Haptics::SetSink([](std::string_view) {});
    Haptics::ResetSink();
    Haptics::Play("LightImpact");
    EXPECT_EQ(lines("LightImpact"), 2);
}

}  // namespace
}  // namespace tt::test
