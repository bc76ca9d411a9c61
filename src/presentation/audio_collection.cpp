/*
 * Binds each sound entry's fields to their configuration keys and registers the collection type
 * under the path it is loaded from.
 */
#include "presentation/audio_collection.h"

#include "engine/resources.h"

namespace tt {

TT_REGISTER_ASSET(AudioCollection, "Configurations/AudioCollection");

void GAudio::Reflect(Reflector& r) {
    r.Field("Type", Type);
    r.Field("Clip", Clip);
    r.Field("Volume", Volume);
    r.Field("Pitch", Pitch);
    r.Field("PlayOnAwake", PlayOnAwake);
    r.Field("Loop", Loop);
    r.Field("MixerGroup", MixerGroup);
}

}  // namespace tt
