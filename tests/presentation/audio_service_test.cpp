/*
 * Drives the static audio service against a recording device and checks both the sources it builds
 * and the calls that reach the device. Initialize reads the collection and the saved mute setting,
 * builds one source per sound on a persistent object and starts the music. Play, Stop and the mute
 * methods then act on those sources. Anything that Initialize reads, such as a replaced collection
 * or a stored save, therefore has to be in place before it is called. Several tests clear the
 * recorded calls after it so that the music's start is not counted.
 */
#include "presentation/audio_service.h"

#include <algorithm>
#include <vector>

#include "engine/audio_source.h"
#include "engine/resources.h"
#include "presentation/audio_clip_synth.h"
#include "presentation/presentation_fixture.h"

namespace tt::test {
namespace {

// Its size also serves as the expected number of sources and collection entries, so a new sound
// must be added here too.
constexpr AudioType ALL_TYPES[] = {AudioType::BackgroundMusic,   AudioType::MoneyDropSound,
                                   AudioType::MoneyGetterSound,  AudioType::TileUnlockSound,
                                   AudioType::SupplyGetterSound, AudioType::SupplyDropSound};

class AudioServiceTest : public PresentationTest {
protected:
    // Returns a copy, so that a test can add or erase entries without changing the loaded
    // resource. A failed load gives an empty collection, which the callers' size checks catch or
    // which leaves the sounds unreported.
    static AudioCollection Authored() {
        const AudioCollection* c = Resources::Load<AudioCollection>(AudioCollection::COLLECTION_PATH);
        return c ? *c : AudioCollection{};
    }
    // Empty while the service has no context object.
    std::vector<AudioSource*> ContextSources() {
        std::vector<AudioSource*> out;
        if (GameObject* context = AudioService::Context()) context->GetComponents(out);
        return out;
    }
    // Gives -1 for a setting that is not stored, which keeps "absent" apart from a stored 0 or 1.
    int SettingValue(SettingType key) {
        const int* v = Settings().Find(key);
        return v ? *v : -1;
    }
};

TEST_F(AudioServiceTest, RisingPitchOffsetsRestartTheSoundEachTime) {
    constexpr float PITCH_STEP = 0.05f;  // the configuration's pitch acceleration
    AudioService::Initialize();
    // Drops the music's start from the record, so that the walk below meets only the drop sound.
    device().ClearCalls();
    for (int moved = 0; moved < 4; ++moved) {
        // The offsets are 0, 0.05, 0.10 and 0.15, which should reach the device as pitches 1.00 to
        // 1.15.
        AudioService::Play(AudioType::SupplyDropSound, moved * PITCH_STEP);
        Frames(2);  // a transfer moves an item every few frames: the last drop still sounds
    }

    std::vector<const AudioCall*> plays;
    // The voice now sounding, or 0 for none. A stop must name it and sets it back to 0; a play
    // must find it at 0 and then stores its own voice. The accepted order is therefore play, stop,
    // play, stop, play and so on, and a missing stop fails at the next play.
    AudioVoiceId previous = 0;
    for (std::size_t i = 0; i < device().CallCount(); ++i) {
        const AudioCall& c = device().Call(i);
        if (c.Kind == AudioCallKind::Stop) {
            EXPECT_EQ(c.Voice, previous) << "only the sound's own voice is cut";
            previous = 0;
        }
        if (c.Kind != AudioCallKind::Play) continue;
        EXPECT_EQ(c.Clip, "SupplyDropSound");
        EXPECT_EQ(previous, 0u) << "play " << plays.size() << " started before the last one was stopped";
        previous = c.Voice;
        plays.push_back(&c);
    }
    // Fewer or more plays end the test here, before the pitches are matched to their index.
    ASSERT_EQ(plays.size(), 4u);
    for (std::size_t k = 0; k < plays.size(); ++k) {
        EXPECT_FLOAT_EQ(plays[k]->Params.Pitch, 1.0f + k * PITCH_STEP) << k;
        EXPECT_FALSE(plays[k]->Params.Loop);
        EXPECT_EQ(plays[k]->MixerGroup, "Effects");
    }
    // Clearing the recorded calls did not end the music's voice, so it still counts here.
    EXPECT_EQ(device().PlayingVoiceCount(), 2) << "the music and the one drop sound";
}

TEST_F(AudioServiceTest, FreshGameStartsUnmutedWithMusicAndStoresTheSettings) {
    AudioService::Initialize();

    EXPECT_EQ(AudioService::Muted(), 0);
    // The default is written to the settings as well as held by the service: a missing key would
    // read as -1.
    EXPECT_EQ(SettingValue(SettingType::MuteAudio), 0);
    GameObject* context = AudioService::Context();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->name(), "AudioPlayerContext");
    EXPECT_EQ(context->Scene(), GameObject::PERSISTENT_SCENE);
    // One source per sound, all on the same context object.
    ASSERT_EQ(ContextSources().size(), std::size(ALL_TYPES));
    for (AudioType type : ALL_TYPES) {
        AudioSource* source = AudioService::Source(type);
        ASSERT_NE(source, nullptr) << EnumName(type);
        EXPECT_EQ(source->clip(), EnumName(type));
        EXPECT_FALSE(source->mute());
    }

    // Only the music starts by itself; it is made to loop once it runs.
    ASSERT_EQ(device().CountCalls(AudioCallKind::Play), 1);
    const AudioCall& music = device().Call(0);
    EXPECT_EQ(music.Clip, "BackgroundMusic");
    EXPECT_EQ(music.MixerGroup, "Music");
    // The music must be quieter than the money drop, so that effects stand out over it.
    EXPECT_LT(music.Params.Volume, AudioService::Source(AudioType::MoneyDropSound)->volume());
    // Runs one second past the clip's length, by which time a sound played once would have ended.
    Seconds(AudioClipSynth::LengthSeconds(AudioType::BackgroundMusic) + 1.0f);
    EXPECT_TRUE(AudioService::Source(AudioType::BackgroundMusic)->isPlaying()) << "the music loops";

    world.DestroyScene(world.currentScene);
    Frames(1);
    EXPECT_EQ(AudioService::Context(), context) << "the context survives scene loads";
    // Still the single play from the start: losing the scene neither stops nor restarts the music.
    EXPECT_EQ(device().CountCalls(AudioCallKind::Play), 1);
}

TEST_F(AudioServiceTest, MuteChoicePersistsAcrossARestart) {
    AudioService::Initialize();
    AudioService::MuteAll();
    for (AudioType type : ALL_TYPES) EXPECT_TRUE(AudioService::Source(type)->mute()) << EnumName(type);
    EXPECT_EQ(AudioService::Muted(), 1);
    EXPECT_EQ(SettingValue(SettingType::MuteAudio), 1);
    // The setting goes into the store before the in-memory data is reset, so the second half has
    // only the stored text to learn the mute choice from.
    WriteSave();

    // The application closes; the next start reads the same store.
    DataService::ResetForTests();
    // Empties the device's record, so that call 0 below belongs to the second start.
    device().Reset();
    {
        World restarted;
        AudioService::Initialize();
        EXPECT_EQ(AudioService::Muted(), 1);
        for (AudioType type : ALL_TYPES) EXPECT_TRUE(AudioService::Source(type)->mute()) << EnumName(type);
        ASSERT_GE(device().CallCount(), 1u);
        EXPECT_EQ(device().Call(0).Clip, "BackgroundMusic");
        // Checks the play call's own parameters: muting only after the play would let the start of
        // the music be heard.
        EXPECT_TRUE(device().Call(0).Params.Mute) << "the music is muted from its first sample";

        AudioService::UnMuteAll();
        EXPECT_EQ(AudioService::Muted(), 0);
        EXPECT_FALSE(AudioService::Source(AudioType::BackgroundMusic)->mute());
        EXPECT_EQ(*DataService::GetData().Setting->Find(SettingType::MuteAudio), 0);
        // The music is already playing, so the change has to reach the device as a further call
        // that carries the new mute state.
        EXPECT_FALSE(device().LastCall()->Params.Mute) << "the playing music hears it at once";
    }
}

TEST_F(AudioServiceTest, MuteStateLoadsFromTheSavedGame) {
    struct Case {
        const char* name;
        const char* saved;  // null: no saved game
        int muted;
        const char* settingsAfter;
        const char* stateAfter;
    };
    // Each row gives the stored text, the expected mute flag, and both dictionaries as text after
    // the start. The text comparison also fixes key order: in the "muted" row Haptic stays ahead
    // of MuteAudio.
    const Case cases[] = {
        {"fresh", nullptr, 0, R"({"MuteAudio":0})", "{}"},
        {"no settings", R"({"Setting":null,"State":{"Level":2}})", 0, R"({"MuteAudio":0})", R"({"Level":2})"},
        {"muted", R"({"Setting":{"Haptic":1,"MuteAudio":1}})", 1, R"({"Haptic":1,"MuteAudio":1})", "{}"},
        // The old home of the flag is cleared; its value is not carried over.
        {"old state entry", R"({"Setting":{},"State":{"Level":3,"MuteAudio":1,"ActiveLevel":3}})", 0,
         R"({"MuteAudio":0})", R"({"Level":3,"ActiveLevel":3})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the data in memory and the stored text are removed, or the "fresh" row and those
        // after it could see the previous row's save.
        DataService::ResetForTests();
        store.DeleteKey("DataSave");
        if (c.saved) store.SetString("DataSave", c.saved);
        World run;
        AudioService::Initialize();
        EXPECT_EQ(AudioService::Muted(), c.muted);
        EXPECT_EQ(AudioService::Source(AudioType::SupplyDropSound)->mute(), c.muted == 1);
        // The settings must hold a MuteAudio entry after the start even when the save had none.
        EXPECT_EQ(detail::DictionaryJson(DataService::GetData(), DataType::SETTING), c.settingsAfter);
        EXPECT_EQ(detail::DictionaryJson(DataService::GetData(), DataType::STATE), c.stateAfter);
    }
}

TEST_F(AudioServiceTest, DuplicateEntryIsLoggedAndSkipped) {
    AudioCollection collection = Authored();
    ASSERT_GE(collection.Audio.size(), 2u);
    GAudio duplicate = collection.Audio[1];
    // The test relies on the second authored entry being the money drop; a reordered collection
    // stops here.
    ASSERT_EQ(duplicate.Type, AudioType::MoneyDropSound);
    const float authoredVolume = duplicate.Volume;
    // A volume of 0.1 marks the copy, so the volume of the built source tells which of the two
    // entries was used.
    duplicate.Volume = 0.1f;
    collection.Audio.push_back(duplicate);
    // Has to come before Initialize, which builds the sources from the collection.
    AudioService::UseCollectionForTests(collection);

    AudioService::Initialize();
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "Duplicate Audio, Audio Type: MoneyDropSound Please check the collection and "
                              "remove any duplicates."));
    // The duplicate must not leave an extra source behind.
    EXPECT_EQ(ContextSources().size(), std::size(ALL_TYPES));
    EXPECT_FLOAT_EQ(AudioService::Source(AudioType::MoneyDropSound)->volume(), authoredVolume)
        << "the first entry wins";
}

TEST_F(AudioServiceTest, OneShotsOverlapAndSingleMutesAreNotSaved) {
    AudioService::Initialize();
    AudioService::Play(AudioType::MoneyGetterSound);
    AudioService::PlayOneShot(AudioType::MoneyGetterSound);
    AudioService::PlayOneShot(AudioType::MoneyGetterSound);
    EXPECT_EQ(device().CountCalls(AudioCallKind::Stop), 0) << "one-shots never cut each other";
    // Four voices: the music, the normal play and two one-shots.
    EXPECT_EQ(device().PlayingVoiceCount(), 4);
    // Stop ends the one-shots of that sound together with its normal play, so three of the four
    // voices go.
    AudioService::Stop(AudioType::MoneyGetterSound);
    EXPECT_EQ(device().PlayingVoiceCount(), 1) << "only the music is left";

    AudioService::Mute(AudioType::BackgroundMusic);
    EXPECT_TRUE(AudioService::Source(AudioType::BackgroundMusic)->mute());
    EXPECT_FALSE(AudioService::Source(AudioType::TileUnlockSound)->mute());
    // Muting one source leaves the overall flag and the stored setting at 0; only MuteAll and
    // UnMuteAll are expected to change them.
    EXPECT_EQ(AudioService::Muted(), 0);
    EXPECT_EQ(SettingValue(SettingType::MuteAudio), 0);
    AudioService::UnMute(AudioType::BackgroundMusic);
    EXPECT_FALSE(AudioService::Source(AudioType::BackgroundMusic)->mute());
}

TEST_F(AudioServiceTest, ATypeMissingFromTheCollectionIsReportedAndPlaysNothing) {
    AudioCollection collection = Authored();
    // Edits the copy, leaving five sounds for the service to build.
    std::erase_if(collection.Audio, [](const GAudio& a) { return a.Type == AudioType::TileUnlockSound; });
    AudioService::UseCollectionForTests(collection);
    AudioService::Initialize();
    // The music has already started, so its call is removed before the test expects none.
    device().ClearCalls();

    AudioService::Play(AudioType::TileUnlockSound);
    AudioService::Play(AudioType::TileUnlockSound);
    EXPECT_EQ(device().CallCount(), 0u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no sound of type TileUnlockSound"));
    // Counts errors of any kind, so the start itself must not have logged one for the absent sound
    // either.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "said once, not on every play";
    // Muting everything must cope with the sound that has no source.
    AudioService::MuteAll();
    EXPECT_EQ(AudioService::Muted(), 1) << "the other sources still mute";
}

TEST_F(AudioServiceTest, AuthoredCollectionHasEverySoundOnceWithItsSynthesisedClip) {
    const AudioCollection collection = Authored();
    // With exactly as many entries as types, finding each type below also proves that none appears
    // twice.
    ASSERT_EQ(collection.Audio.size(), std::size(ALL_TYPES));
    for (AudioType type : ALL_TYPES) {
        SCOPED_TRACE(EnumName(type));
        auto it = std::find_if(collection.Audio.begin(), collection.Audio.end(),
                               [&](const GAudio& a) { return a.Type == type; });
        ASSERT_NE(it, collection.Audio.end());
        EXPECT_EQ(it->Clip, AudioClipSynth::ClipName(type));
        EXPECT_GT(it->Volume, 0.0f);
        EXPECT_LE(it->Volume, 1.0f);
        const bool music = type == AudioType::BackgroundMusic;
        // Only the music may start by itself and loop; an effect with either flag would play
        // unasked or never end.
        EXPECT_EQ(it->PlayOnAwake, music);
        EXPECT_EQ(it->Loop, music);
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tt::test
