#include "presentation/audio_collection.h"

namespace tt {

void GAudio::Reflect(Reflector& r) {
    r.Field("type", type);
    r.Field("clip", clip);
    r.Field("volume", volume);
    r.Field("pitch", pitch);
    r.Field("playOnAwake", playOnAwake);
    r.Field("loop", loop);
    r.Field("mixerGroup", mixerGroup);
}

void AudioCollection::Reflect(Reflector& r) {
    r.Field("audio", audio);
}

AudioCollection AudioCollection::BuiltIn() {
    auto entry = [](AudioType type, float volume, bool music) {
        GAudio a;
        a.type = type;
        a.clip = EnumName(type);
        a.volume = volume;
        a.playOnAwake = music;
        a.loop = music;
        a.mixerGroup = music ? "Music" : "Effects";
        return a;
    };
    AudioCollection c;
    c.audio = {
        entry(AudioType::BackgroundMusic, 0.35f, true),   entry(AudioType::MoneyDropSound, 0.6f, false),
        entry(AudioType::MoneyGetterSound, 0.55f, false), entry(AudioType::TileUnlockSound, 0.8f, false),
        entry(AudioType::SupplyGetterSound, 0.5f, false), entry(AudioType::SupplyDropSound, 0.6f, false),
    };
    return c;
}

}  // namespace tt
