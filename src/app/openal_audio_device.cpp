/*
 * Plays named clips through a fixed pool of OpenAL sources. Clips sit in a list by index, and a
 * buffer of 0 marks one that is expected but not made yet; voices waiting for such a clip hold its
 * index, so removing a clip must shift those indices. Play picks a clip and a source and hands out
 * an id, by which Stop, Update and IsPlaying find the voice again. With late opening, looping
 * voices and expected clips queue up until MakeNextClip opens the device and replays them. After
 * that, each MakeNextClip call handles at most one clip, so the work can be spread over frames.
 */
#if TT_HAVE_OPENAL
#include "app/openal_audio_device.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/log.h"

namespace tt::app {

namespace {
// Keeps the pitch above zero and within bounds: a request of 0 plays at 0.05, one of 10 at 4.
constexpr float MIN_PITCH = 0.05f;
constexpr float MAX_PITCH = 4.0f;
// OpenAL Soft opens this silent stand-in where there is no sound card; it is no output to us.
constexpr std::string_view SILENT_DEVICE = "No Output";

// Probing for a device on a machine without one makes ALSA and OpenAL Soft
// print a screenful of errors; our own info line says it better. Anyone
// chasing a sound problem sets ALSOFT_LOGLEVEL and sees everything.
ALCdevice* OpenQuietly() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (std::getenv("ALSOFT_LOGLEVEL")) return alcOpenDevice(nullptr);
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Text already buffered must leave before the descriptor is switched, or it would end up in
    // /dev/null.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    // The switch is made on the descriptor because the libraries write there themselves. If either
    // descriptor is missing, the device is opened with the errors showing.
    if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (saved >= 0 && devNull >= 0) dup2(saved, STDERR_FILENO);
    if (devNull >= 0) close(devNull);
    if (saved >= 0) close(saved);
    // The variable was unset on entry, as the first test shows. Left set, it would look like the
    // user's own choice to the next call, which would then skip the silencing.
    unsetenv("ALSOFT_LOGLEVEL");
    return opened;
#else
    return alcOpenDevice(nullptr);
#endif
}
}  // namespace

// Builds device, context and sources in that order. A step that fails after the device is open
// goes through Close, so a later call starts afresh.
bool OpenAlAudioDevice::Open() {
    if (IsOpen()) return true;
    device = OpenQuietly();
    if (!device) return false;
    const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
    name = specifier ? specifier : "";
    if (name == SILENT_DEVICE) {
        Close();
        return false;
    }
    context = alcCreateContext(device, nullptr);
    // The al calls below act on the current context, so it must be set before the first of them.
    if (!context || !alcMakeContextCurrent(context)) {
        Close();
        return false;
    }
    // Clears an old error, so that the first check in the loop sees only its own.
    alGetError();
    // Sources are made one at a time because a device may offer fewer than the pool holds. If the
    // tenth fails, the pool is the first 9 and sourceCount keeps later loops within them.
    for (Voice& v : voices) {
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) break;
        // Fixed at the listener with no roll-off, so a mono clip is neither panned nor weakened by
        // distance.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0, 0, 0);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
        ++sourceCount;
    }
    if (sourceCount == 0) {
        Close();
        return false;
    }
    return true;
}

// Also cleans up after a half-finished Open. Sources let go of their buffers first, since OpenAL
// refuses to delete a buffer still attached to one, and the context goes before its device. The id
// counter is not reset, so an old id does not match a voice started after reopening.
void OpenAlAudioDevice::Close() {
    if (context) {
        for (std::size_t i = 0; i < sourceCount; ++i) {
            alSourceStop(voices[i].source);
            alSourcei(voices[i].source, AL_BUFFER, 0);
            alDeleteSources(1, &voices[i].source);
        }
        // Expected clips have buffer 0 here, which OpenAL ignores on deletion.
        for (Clip& c : clips) alDeleteBuffers(1, &c.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    clips.clear();
    voices.fill(Voice{});
    sourceCount = 0;
}

// Adds a clip, fills in an expected one or replaces one already loaded. The upload comes before
// the lookup, so a failed upload leaves the existing entry as it was.
bool OpenAlAudioDevice::AddClip(std::string_view clip, int sampleRate,
                                std::span<const std::int16_t> samples) {
    if (!IsOpen() || clip.empty() || sampleRate <= 0 || samples.empty()) return false;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                 sampleRate);
    // One check covers both calls above, because OpenAL keeps the first error until it is read.
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error("audio: clip \"{}\" could not be uploaded (OpenAL error 0x{:x})", clip, error);
        alDeleteBuffers(1, &buffer);
        return false;
    }
    if (const int index = FindClip(clip); index >= 0) {
        Clip& c = clips[static_cast<std::size_t>(index)];
        if (c.buffer == 0) {
            // An expected clip has come: the voices waiting for it start now.
            c.buffer = buffer;
            for (std::size_t i = 0; i < sourceCount; ++i) {
                Voice& v = voices[i];
                if (v.id == 0 || v.waitingClip != index) continue;
                v.waitingClip = -1;
                alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
                alSourcePlay(v.source);
            }
            return true;
        }
        // A voice still playing the old buffer would keep it alive; stop them first.
        for (std::size_t i = 0; i < sourceCount; ++i) {
            ALint bound = 0;
            // Asks the source for its buffer instead of looking at the voice id: a stopped or
            // finished voice keeps its buffer attached, and that alone would block the deletion.
            alGetSourcei(voices[i].source, AL_BUFFER, &bound);
            if (static_cast<ALuint>(bound) != c.buffer) continue;
            alSourceStop(voices[i].source);
            alSourcei(voices[i].source, AL_BUFFER, 0);
            voices[i].id = 0;
        }
        alDeleteBuffers(1, &c.buffer);
        c.buffer = buffer;
        return true;
    }
    clips.push_back({std::string(clip), buffer});
    return true;
}

// Notes a name without sound data; a name already known is left alone. Before a late opening the
// names are queued, and OpenNow passes them through here again.
void OpenAlAudioDevice::ExpectClip(std::string_view clip) {
    if (!IsOpen() && openLater && !clip.empty()) {
        expectEarly.emplace_back(clip);
        return;
    }
    if (!IsOpen() || clip.empty() || FindClip(clip) >= 0) return;
    clips.push_back({std::string(clip), 0});
}

bool OpenAlAudioDevice::MakeClip(std::size_t index) {
    if (!clipMaker) return false;
    // A copy, because the maker's AddClip may grow the list and move its entries.
    const std::string name = clips[index].name;
    clipMaker(name);
    // Success is read from the buffer, as the maker returns nothing. The index still fits, since
    // AddClip appends or fills in place.
    if (clips[index].buffer != 0) return true;
    // The maker failed (and said why): the clip stays silent from now on.
    Log::Error("audio: clip \"{}\" could not be made", name);
    clips.erase(clips.begin() + static_cast<std::ptrdiff_t>(index));
    // Later clips move down by one. If clip 2 is removed, a voice waiting for clip 4 now waits for
    // 3, and one waiting for 2 is freed.
    const int gone = static_cast<int>(index);
    for (std::size_t i = 0; i < sourceCount; ++i) {
        Voice& v = voices[i];
        if (v.waitingClip == gone) {
            v.id = 0;
            v.loop = false;
            v.waitingClip = -1;
        } else if (v.waitingClip > gone) {
            --v.waitingClip;
        }
    }
    return false;
}

AudioVoiceId OpenAlAudioDevice::NextId() {
    const AudioVoiceId id = nextId++;
    // Skips 0, which stands for a free voice and for a failed Play.
    if (nextId == 0) nextId = 1;
    return id;
}

void OpenAlAudioDevice::OpenNow() {
    // Turned off before the attempt, so a failed opening is not tried again and nothing more is
    // queued.
    openLater = false;
    std::vector<EarlyVoice> waiting = std::move(early);
    std::vector<std::string> expected = std::move(expectEarly);
    early.clear();
    expectEarly.clear();
    if (!Open()) {
        Log::Info("audio: no output device, sound is off");
        return;
    }
    // Clips come before voices, because Play must find their names in the list.
    for (const std::string& clip : expected) ExpectClip(clip);
    // The game holds the ids it was given: the voices keep them.
    for (const EarlyVoice& e : waiting) {
        const AudioVoiceId started = Play({e.clip, {}, e.params});
        // If Play failed, it returned 0, for which FindVoice gives null, and the queued voice is
        // dropped.
        if (Voice* v = FindVoice(started)) v->id = e.id;
    }
}

bool OpenAlAudioDevice::MakeNextClip() {
    if (openLater && !IsOpen()) {
        OpenNow();
        return IsOpen();
    }
    // A clip some voice is waiting for goes first, then the first one in the list without a
    // buffer.
    int next = -1;
    for (std::size_t i = 0; i < sourceCount && next < 0; ++i)
        if (voices[i].id != 0 && voices[i].waitingClip >= 0) next = voices[i].waitingClip;
    for (std::size_t i = 0; i < clips.size() && next < 0; ++i)
        if (clips[i].buffer == 0) next = static_cast<int>(i);
    if (next < 0) return false;
    MakeClip(static_cast<std::size_t>(next));
    return true;
}

int OpenAlAudioDevice::FindClip(std::string_view clip) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return static_cast<int>(i);
    return -1;
}

OpenAlAudioDevice::Voice* OpenAlAudioDevice::FindVoice(AudioVoiceId id) {
    // Free voices carry id 0, so without this test a search for 0 would return one of them.
    if (id == 0) return nullptr;
    for (std::size_t i = 0; i < sourceCount; ++i)
        if (voices[i].id == id) return &voices[i];
    return nullptr;
}

const OpenAlAudioDevice::Voice* OpenAlAudioDevice::FindVoice(AudioVoiceId id) const {
    return const_cast<OpenAlAudioDevice*>(this)->FindVoice(id);
}

bool OpenAlAudioDevice::SourcePlaying(const Voice& v) const {
    if (v.waitingClip >= 0) return true;  // silent until its clip is made, but not free
    // Starts as stopped, so a query that fails counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// A free or finished source, else the oldest one-shot gives way; music
// (looping) is taken only when every source loops.
OpenAlAudioDevice::Voice& OpenAlAudioDevice::TakeVoice() {
    Voice* oldest = nullptr;
    Voice* oldestLooping = nullptr;
    for (std::size_t i = 0; i < sourceCount; ++i) {
        Voice& v = voices[i];
        if (v.id == 0 || !SourcePlaying(v)) return v;
        // Looping and one-shot voices compete separately. With a loop started 7th and one-shots
        // started 9th and 12th all playing, the 9th gives way.
        Voice*& pick = v.loop ? oldestLooping : oldest;
        if (!pick || v.startOrder < pick->startOrder) pick = &v;
    }
    // Needs an open device: with at least one source, one of the two pointers is set here.
    return oldest ? *oldest : *oldestLooping;
}

void OpenAlAudioDevice::Apply(ALuint source, const AudioVoiceParams& params) {
    // Muting only sets the gain to 0; the source plays on, so unmuting continues further into the
    // clip.
    alSourcef(source, AL_GAIN, params.Mute ? 0.0f : std::clamp(params.Volume, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::clamp(params.Pitch, MIN_PITCH, MAX_PITCH));
    alSourcei(source, AL_LOOPING, params.Loop ? AL_TRUE : AL_FALSE);
}

AudioVoiceId OpenAlAudioDevice::Play(const AudioPlayRequest& request) {
    if (!IsOpen()) {
        // A loop asked for before a late opening gets a real id, which the game can already stop
        // or update. One-shots get 0.
        if (!openLater || !request.Params.Loop) return 0;
        early.push_back({NextId(), std::string(request.Clip), request.Params});
        return early.back().id;
    }
    int index = FindClip(request.Clip);
    // A one-shot of a clip not made yet is made now; a looping voice waits for it.
    const bool pending = index >= 0 && clips[static_cast<std::size_t>(index)].buffer == 0;
    // Without a clip maker a loop does not wait either, and the pending clip is reported as
    // missing below.
    const bool waits = pending && request.Params.Loop && clipMaker;
    if (pending && !waits && !MakeClip(static_cast<std::size_t>(index))) index = -1;
    if (index < 0) {
        // Said once per missing clip in a row, not once per frame.
        if (lastMissingClip != request.Clip) {
            lastMissingClip.assign(request.Clip);
            Log::Error("audio: no clip named \"{}\" was loaded", request.Clip);
        }
        return 0;
    }
    Voice& v = TakeVoice();
    // OpenAL does not let a playing source change its buffer, so it is stopped first.
    alSourceStop(v.source);
    // For a waiting voice this is buffer 0, which detaches the previous sound until AddClip
    // attaches the new one.
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clips[static_cast<std::size_t>(index)].buffer));
    Apply(v.source, request.Params);
    v.waitingClip = waits ? index : -1;
    if (!waits) alSourcePlay(v.source);
    // The new id cuts off the voice's former owner, whose Stop or Update then finds nothing.
    v.id = NextId();
    v.loop = request.Params.Loop;
    v.startOrder = ++playCount;
    return v.id;
}

OpenAlAudioDevice::EarlyVoice* OpenAlAudioDevice::FindEarly(AudioVoiceId id) {
    for (EarlyVoice& e : early)
        if (e.id == id) return &e;
    return nullptr;
}

// An unknown or outdated id does nothing. The buffer stays attached until the source is used again
// or its clip is replaced.
void OpenAlAudioDevice::Stop(AudioVoiceId voice) {
    if (EarlyVoice* e = FindEarly(voice)) {
        early.erase(early.begin() + (e - early.data()));
        return;
    }
    Voice* v = FindVoice(voice);
    if (!v) return;
    alSourceStop(v->source);
    v->id = 0;
    v->loop = false;
    v->waitingClip = -1;
}

void OpenAlAudioDevice::Update(AudioVoiceId voice, const AudioVoiceParams& params) {
    if (EarlyVoice* e = FindEarly(voice)) {
        // The loop will start with the latest settings and not with those first asked for.
        e->params = params;
        return;
    }
    Voice* v = FindVoice(voice);
    if (!v) return;
    Apply(v->source, params);
    // Kept in step with the source, as TakeVoice decides by this flag which voice to give up.
    v->loop = params.Loop;
}

bool OpenAlAudioDevice::IsPlaying(AudioVoiceId voice) const {
    // A queued loop counts as playing, so the game has no reason to start it again.
    if (const_cast<OpenAlAudioDevice*>(this)->FindEarly(voice)) return true;
    const Voice* v = FindVoice(voice);
    return v && SourcePlaying(*v);
}

}  // namespace tt::app
#endif
