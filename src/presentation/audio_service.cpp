#include "presentation/audio_service.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/data_service.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "presentation/audio_clip_synth.h"

namespace tt {

namespace {

constexpr std::size_t TYPE_COUNT = AudioClipSynth::CLIP_COUNT;

// Everything by AudioType lives in arrays: six fixed keys, no look-ups that allocate.
struct AudioState {
    std::uint64_t worldId = 0;  // the World the context was built in; 0 before the first start
    Ref<GameObject> context;
    std::optional<AudioCollection> testCollection;
    AudioCollection audioCollection;
    std::array<std::optional<GAudio>, TYPE_COUNT> audioByType{};
    std::array<Ref<AudioSource>, TYPE_COUNT> sourceByType{};
    std::array<std::string, TYPE_COUNT> mixerGroupByType{};
    // A type missing from the collection is reported once per run, not once per play.
    std::array<bool, TYPE_COUNT> reportedMissing{};
    int muted = 0;
};

AudioState& S() {
    static AudioState s;
    return s;
}

bool IndexOf(AudioType type, std::size_t& index) {
    auto i = static_cast<std::size_t>(type);
    if (i >= TYPE_COUNT) return false;
    index = i;
    return true;
}

void ClearTypes() {
    AudioState& s = S();
    s.audioByType.fill(std::nullopt);
    s.sourceByType.fill(Ref<AudioSource>{});
    for (std::string& g : s.mixerGroupByType) g.clear();
}

// A missing or broken asset has been reported by Resources; the game then runs silent.
AudioCollection LoadCollection() {
    if (S().testCollection) return *S().testCollection;
    const AudioCollection* loaded = Resources::Load<AudioCollection>(AudioService::COLLECTION_PATH);
    return loaded ? *loaded : AudioCollection{};
}

void SaveMuteState() {
    DataService::Dictionary<SettingMap>().Set(SettingType::MuteAudio, S().muted);
}

void LoadMuteState() {
    // The mute flag used to live in the State dictionary; its old value is dropped, not carried over.
    std::optional<StateMap>* state = DataService::GetData<StateMap>(DataType::STATE);
    if (state && state->has_value()) (*state)->Remove(StateType::MuteAudio);
    SettingMap& settings = DataService::Dictionary<SettingMap>();
    if (!settings.Contains(SettingType::MuteAudio)) settings.Set(SettingType::MuteAudio, 0);
    S().muted = *settings.Find(SettingType::MuteAudio);
}

// Builds the context object and one source per collection entry. The mute
// choice is applied before anything plays, so a muted player never hears
// the first frame of the music.
void BuildSources() {
    AudioState& s = S();
    ClearTypes();
    GameObject* context = GameObject::Create(AudioService::CONTEXT_NAME);
    GameObject::DontDestroyOnLoad(context);
    s.context = context;
    for (const GAudio& entry : s.audioCollection.Audio) {
        std::size_t i = 0;
        if (!IndexOf(entry.Type, i)) {
            Log::Error("AudioService: {}: an entry has the unknown audio type {}",
                       AudioService::COLLECTION_PATH, static_cast<int>(entry.Type));
            continue;
        }
        if (s.audioByType[i]) {
            Log::Error(
                "Duplicate Audio, Audio Type: {} Please check the collection and remove any duplicates.",
                EnumName(entry.Type));
            continue;
        }
        s.audioByType[i] = entry;
        auto* source = context->AddComponent<AudioSource>();
        source->SetPlayOnAwake(entry.PlayOnAwake);
        source->SetClip(entry.Clip);
        source->SetMixerGroup(entry.MixerGroup);
        source->SetVolume(entry.Volume);
        source->SetPitch(entry.Pitch);
        source->SetMute(s.muted == 1);
        if (entry.PlayOnAwake) source->Play();
        source->SetLoop(entry.Loop);
        s.sourceByType[i] = source;
        s.mixerGroupByType[i] = entry.MixerGroup;
    }
}

bool EnsureStarted() {
    AudioState& s = S();
    World* world = World::CurrentOrNull();
    if (!world) return false;
    if (s.worldId != world->Id()) {
        s.worldId = world->Id();
        s.context.Reset();
        s.reportedMissing.fill(false);
        // Left behind in this World by an earlier run of the service (a test going back to an outer World).
        if (GameObject* stale = GameObject::Find(AudioService::CONTEXT_NAME)) Object::Destroy(stale);
        AudioClipSynth::RegisterLengths(Audio::Clips());
        s.audioCollection = LoadCollection();
        LoadMuteState();
        BuildSources();
        if (s.muted == 1) AudioService::MuteAll();
        return true;
    }
    // The context survives scene loads; should it still be destroyed, rebuild it as it was.
    if (!s.context || s.context->IsDestroyPending()) BuildSources();
    return true;
}

AudioSource* SourceOf(AudioType type) {
    if (!EnsureStarted()) return nullptr;
    std::size_t i = 0;
    if (!IndexOf(type, i)) return nullptr;
    return S().sourceByType[i].Get();
}

// Every type is expected in the collection; a missing one is a content fault.
AudioSource* RequireSource(AudioType type, const char* action) {
    AudioSource* source = SourceOf(type);
    std::size_t i = 0;
    if (source || !World::CurrentOrNull() || !IndexOf(type, i) || S().reportedMissing[i]) return source;
    S().reportedMissing[i] = true;
    Log::Error("AudioService: {}: no sound of type {} in {}", action, EnumName(type),
               AudioService::COLLECTION_PATH);
    return nullptr;
}

}  // namespace

void AudioService::Initialize() {
    EnsureStarted();
}

void AudioService::Play(AudioType type, float pitchModifier) {
    AudioSource* source = RequireSource(type, "Play");
    if (!source) return;
    source->SetPitch(S().audioByType[static_cast<std::size_t>(type)]->Pitch + pitchModifier);
    source->Play();
}

void AudioService::Stop(AudioType type) {
    if (AudioSource* source = RequireSource(type, "Stop")) source->Stop();
}

void AudioService::PlayOneShot(AudioType type) {
    if (AudioSource* source = RequireSource(type, "PlayOneShot")) source->PlayOneShot(source->clip());
}

void AudioService::Mute(AudioType type) {
    if (AudioSource* source = RequireSource(type, "Mute")) source->SetMute(true);
}

void AudioService::UnMute(AudioType type) {
    if (AudioSource* source = RequireSource(type, "UnMute")) source->SetMute(false);
}

void AudioService::MuteAll() {
    if (!EnsureStarted()) return;
    for (Ref<AudioSource>& source : S().sourceByType)
        if (source) source->SetMute(true);
    S().muted = 1;
    SaveMuteState();
}

void AudioService::UnMuteAll() {
    if (!EnsureStarted()) return;
    for (Ref<AudioSource>& source : S().sourceByType)
        if (source) source->SetMute(false);
    S().muted = 0;
    SaveMuteState();
}

int AudioService::Muted() {
    EnsureStarted();
    return S().muted;
}

AudioSource* AudioService::Source(AudioType type) {
    return SourceOf(type);
}

GameObject* AudioService::Context() {
    if (!EnsureStarted()) return nullptr;
    return S().context.Get();
}

void AudioService::ResetForTests() {
    AudioState& s = S();
    if (GameObject* context = s.context.Get()) Object::Destroy(context);
    s = AudioState{};
}

void AudioService::UseCollectionForTests(std::optional<AudioCollection> collection) {
    S().testCollection = std::move(collection);
}

}  // namespace tt
