// AudioSource: a component that plays one clip (music, a coin sound) on the
// current audio device, plus overlapping one-shots. Settings changed while
// it plays reach the playing voices at once. It plays on enable when
// playOnAwake is set and stops everything when disabled or destroyed.
// Positioned sounds follow the object in LateUpdate. Main thread, any phase.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/audio_device.h"
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class AudioSource : public Component {
public:
    TT_COMPONENT(AudioSource)
    void Reflect(Reflector& r) override;

    static constexpr std::size_t MAX_ONE_SHOTS = 8;

    const std::string& clip() const { return clipName; }
    void SetClip(std::string_view name) { clipName.assign(name); }
    float volume() const { return vol; }
    void SetVolume(float v);
    float pitch() const { return pit; }
    void SetPitch(float p);
    bool loop() const { return looping; }
    void SetLoop(bool v);
    bool mute() const { return muted; }
    void SetMute(bool v);
    bool playOnAwake() const { return autoPlay; }
    void SetPlayOnAwake(bool v) { autoPlay = v; }
    const std::string& mixerGroup() const { return group; }
    void SetMixerGroup(std::string_view g) { group.assign(g); }
    float spatialBlend() const { return spatial; }
    void SetSpatialBlend(float b);

    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays a clip once over whatever this source plays, at volume * volumeScale.
    void PlayOneShot(std::string_view clipToPlay, float volumeScale = 1.0f);
    // The clip or any one-shot is still sounding.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    AudioVoiceParams Params(float volumeScale) const;
    void PushSettings();

    std::string clipName;
    float vol = 1.0f;
    float pit = 1.0f;
    bool looping = false;
    bool muted = false;
    bool autoPlay = true;
    std::string group;
    float spatial = 0.0f;

    AudioVoiceId mainVoice = 0;
    struct OneShot {
        AudioVoiceId voice = 0;
        float volumeScale = 1.0f;
    };
    std::array<OneShot, MAX_ONE_SHOTS> oneShots{};
    std::size_t nextOneShot = 0;
};

}  // namespace tt
