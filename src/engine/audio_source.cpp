/*
 * Turns a component's sound settings into voices on the current audio device. One main voice
 * carries the source's own clip, and a fixed table of slots carries the one-shots. A setter that
 * changes a value calls PushSettings, which rebuilds the parameters through Params and sends them
 * to the voices still playing. A voice id of 0 marks an unused voice throughout.
 */
#include "engine/audio_source.h"

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/reflector.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(AudioSource)

void AudioSource::Reflect(Reflector& r) {
    r.Field("Clip", clipName);
    r.Field("Volume", vol);
    r.Field("Pitch", pit);
    r.Field("Loop", looping);
    r.Field("Mute", muted);
    r.Field("PlayOnAwake", autoPlay);
    r.Field("MixerGroup", group);
    r.Field("SpatialBlend", spatial);
    // Reading writes straight into the fields, past the setters, so the 0 to 1 limits are applied
    // here again.
    if (r.IsReading()) {
        vol = math::Clamp01(vol);
        spatial = math::Clamp01(spatial);
    }
}

AudioVoiceParams AudioSource::Params(float volumeScale) const {
    AudioVoiceParams p;
    // The product is clamped too: volume 0.8 at scale 2 gives 1, not 1.6.
    p.Volume = math::Clamp01(vol * volumeScale);
    p.Pitch = pit;
    p.Mute = muted;
    // One-shots must not repeat, so looping is off here and the callers that handle the main voice
    // set it themselves.
    p.Loop = false;
    p.SpatialBlend = spatial;
    if (spatial > 0) p.Position = transform()->Position();
    return p;
}

void AudioSource::PushSettings() {
    IAudioDevice& device = Audio::Device();
    if (mainVoice && device.IsPlaying(mainVoice)) {
        AudioVoiceParams p = Params(1.0f);
        p.Loop = looping;
        device.Update(mainVoice, p);
    }
    for (const OneShot& s : oneShots)
        if (s.voice && device.IsPlaying(s.voice)) device.Update(s.voice, Params(s.volumeScale));
}

void AudioSource::SetVolume(float v) {
    v = math::Clamp01(v);
    if (vol == v) return;
    vol = v;
    PushSettings();
}

void AudioSource::SetPitch(float p) {
    if (pit == p) return;
    pit = p;
    PushSettings();
}

void AudioSource::SetLoop(bool v) {
    if (looping == v) return;
    looping = v;
    PushSettings();
}

void AudioSource::SetMute(bool v) {
    if (muted == v) return;
    muted = v;
    PushSettings();
}

void AudioSource::SetSpatialBlend(float b) {
    b = math::Clamp01(b);
    if (spatial == b) return;
    spatial = b;
    PushSettings();
}

void AudioSource::Play() {
    if (clipName.empty()) {
        Log::Warning("AudioSource on {} has no clip to play", name());
        return;
    }
    IAudioDevice& device = Audio::Device();
    // Without this the old voice would sound on with its id lost, out of reach of Stop.
    if (mainVoice) device.Stop(mainVoice);
    AudioPlayRequest req;
    req.Clip = clipName;
    req.MixerGroup = group;
    req.Params = Params(1.0f);
    req.Params.Loop = looping;
    mainVoice = device.Play(req);
}

void AudioSource::PlayOneShot(std::string_view clipToPlay, float volumeScale) {
    if (clipToPlay.empty()) {
        Log::Warning("AudioSource on {}: PlayOneShot without a clip", name());
        return;
    }
    IAudioDevice& device = Audio::Device();
    // Reuse a finished slot; when all still sound, the oldest gives way.
    std::size_t slot = MAX_ONE_SHOTS;
    for (std::size_t i = 0; i < MAX_ONE_SHOTS; ++i)
        if (!oneShots[i].voice || !device.IsPlaying(oneShots[i].voice)) {
            slot = i;
            break;
        }
    if (slot == MAX_ONE_SHOTS) {
        // With slots 0 to 7 filled in order, nextOneShot has wrapped to 0, so a ninth sound
        // replaces slot 0.
        slot = nextOneShot;
        device.Stop(oneShots[slot].voice);
    }
    nextOneShot = (slot + 1) % MAX_ONE_SHOTS;
    AudioPlayRequest req;
    req.Clip = clipToPlay;
    req.MixerGroup = group;
    req.Params = Params(volumeScale);
    // The scale is kept so that PushSettings can work out this voice's volume again. A failed
    // start stores 0, which leaves the slot free.
    oneShots[slot] = {device.Play(req), volumeScale};
}

void AudioSource::Stop() {
    IAudioDevice& device = Audio::Device();
    if (mainVoice) device.Stop(mainVoice);
    mainVoice = 0;
    for (OneShot& s : oneShots) {
        if (s.voice) device.Stop(s.voice);
        s = OneShot{};
    }
}

bool AudioSource::isPlaying() const {
    const IAudioDevice& device = Audio::Device();
    if (mainVoice && device.IsPlaying(mainVoice)) return true;
    for (const OneShot& s : oneShots)
        if (s.voice && device.IsPlaying(s.voice)) return true;
    return false;
}

void AudioSource::OnEnable() {
    if (autoPlay && !clipName.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    // A plain stereo sound has no position to follow, so it costs no device calls here.
    if (spatial > 0 && isPlaying()) PushSettings();
}

}  // namespace tt
