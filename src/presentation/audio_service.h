// AudioService: plays the game's sounds by AudioType. Static; it starts on
// first use (game entry forces it with Initialize): it builds the persistent
// object "AudioPlayerContext" with one AudioSource per entry of the audio
// collection and loads the player's mute choice from the saved settings.
// A new World is a new run: the service rebuilds its context there and
// reads the choice again. Main thread, any frame phase.
#pragma once
#include <optional>

#include "core/presentation_types.h"
#include "presentation/audio_collection.h"

namespace tt {

class AudioSource;
class GameObject;

class AudioService {
public:
    static constexpr const char* COLLECTION_PATH = AudioCollection::COLLECTION_PATH;
    static constexpr const char* CONTEXT_NAME = "AudioPlayerContext";

    static void Initialize();

    // Restarts the type's sound from its beginning at the authored pitch + pitchModifier.
    static void Play(AudioType type, float pitchModifier = 0.0f);
    static void Stop(AudioType type);
    // The type's clip once more over whatever its source plays.
    static void PlayOneShot(AudioType type);
    // One source only; not saved.
    static void Mute(AudioType type);
    static void UnMute(AudioType type);
    // Every source; the choice is saved in the settings.
    static void MuteAll();
    static void UnMuteAll();
    // 1 muted, 0 not.
    static int Muted();

    // The type's source, null when the collection has none (tools, tests).
    static AudioSource* Source(AudioType type);
    static GameObject* Context();

    // Tests: forget everything; the next call starts afresh.
    static void ResetForTests();
    // Tests: use this collection instead of the asset (nullopt: the asset again).
    static void UseCollectionForTests(std::optional<AudioCollection> collection);
};

}  // namespace tt
