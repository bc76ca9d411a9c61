/*
 * Works out playback by arithmetic alone: Play computes the second at which a voice will end, and
 * IsPlaying compares that with the clock, so voices need no ticking. Voices sit in a fixed table
 * searched by id, and one whose time has passed keeps its entry until Play takes it over. Play,
 * and Stop or Update for an id still in the table, also write to a ring of recorded calls.
 */
#include "engine/null_audio_device.h"

#include <cmath>

#include "engine/audio.h"
#include "engine/world.h"

namespace tt {

namespace {
constexpr float MIN_PITCH = 0.01f;
constexpr std::size_t CLIP_NAME_RESERVE = 48;
}  // namespace

NullAudioDevice::NullAudioDevice() : calls(MAX_KEPT_CALLS) {
    for (AudioCall& c : calls) {
        c.Clip.reserve(CLIP_NAME_RESERVE);
        c.MixerGroup.reserve(CLIP_NAME_RESERVE);
    }
}

double NullAudioDevice::Now() {
    World* w = World::CurrentOrNull();
    return w ? w->time.unscaledTime : 0.0;
}

// The ring holds count entries starting at first. Once it is full, with first 0 and count 256, the
// new call overwrites slot 0 and first becomes 1. Every field is reset because callers fill only
// the ones they have.
AudioCall& NullAudioDevice::Record(AudioCallKind kind, AudioVoiceId voice) {
    std::size_t slot;
    if (count < MAX_KEPT_CALLS) {
        slot = (first + count) % MAX_KEPT_CALLS;
        ++count;
    } else {
        slot = first;
        first = (first + 1) % MAX_KEPT_CALLS;
    }
    AudioCall& c = calls[slot];
    c.Kind = kind;
    c.Voice = voice;
    c.Clip.clear();
    c.MixerGroup.clear();
    c.Params = AudioVoiceParams{};
    return c;
}

NullAudioDevice::Voice* NullAudioDevice::FindVoice(AudioVoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::FindVoice(AudioVoiceId id) const {
    return const_cast<NullAudioDevice*>(this)->FindVoice(id);
}

AudioVoiceId NullAudioDevice::Play(const AudioPlayRequest& request) {
    const double now = Now();
    // A free slot, else one that has finished, else the one ending first.
    Voice* slot = nullptr;
    for (Voice& v : voices) {
        bool finished = v.id == 0 || (!v.loop && v.endSeconds <= now);
        if (finished) {
            slot = &v;
            break;
        }
        // Looping voices are passed over here, so one is replaced only when the whole table loops,
        // and then it is entry 0.
        if (!v.loop && (!slot || v.endSeconds < slot->endSeconds)) slot = &v;
    }
    if (!slot) slot = &voices[0];

    AudioVoiceId id = nextId++;
    // Id 0 marks a free entry, so the counter skips it on coming round.
    if (nextId == 0) nextId = 1;
    // A 2 second clip at pitch 0.5 lasts 4 seconds. A negative pitch counts by its size, and the
    // floor prevents a division by zero.
    float pitch = std::max(std::fabs(request.Params.Pitch), MIN_PITCH);
    slot->id = id;
    slot->loop = request.Params.Loop;
    slot->endSeconds = now + Audio::Clips().LengthSeconds(request.Clip) / pitch;

    AudioCall& c = Record(AudioCallKind::Play, id);
    c.Clip.assign(request.Clip);
    c.MixerGroup.assign(request.MixerGroup);
    c.Params = request.Params;
    return id;
}

void NullAudioDevice::Stop(AudioVoiceId voice) {
    Voice* v = FindVoice(voice);
    if (!v) return;
    *v = Voice{};
    Record(AudioCallKind::Stop, voice);
}

void NullAudioDevice::Update(AudioVoiceId voice, const AudioVoiceParams& params) {
    Voice* v = FindVoice(voice);
    if (!v) return;
    v->loop = params.Loop;
    Record(AudioCallKind::Update, voice).Params = params;
}

bool NullAudioDevice::IsPlaying(AudioVoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v && (v->loop || Now() < v->endSeconds);
}

int NullAudioDevice::CountCalls(AudioCallKind kind, std::string_view clip) const {
    int n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const AudioCall& c = Call(i);
        if (c.Kind == kind && (clip.empty() || c.Clip == clip)) ++n;
    }
    return n;
}

int NullAudioDevice::PlayingVoiceCount() const {
    int n = 0;
    for (const Voice& v : voices)
        if (v.id != 0 && IsPlaying(v.id)) ++n;
    return n;
}

void NullAudioDevice::Reset() {
    voices.fill(Voice{});
    ClearCalls();
}

}  // namespace tt
