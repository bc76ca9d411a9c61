// The app's sound set-up. InstallAudio opens the real output (OpenAL),
// uploads the synthesised clips (at once, or - ClipTiming::Later, the web
// page's first frame waits for nobody - each when first played or made one
// per frame by MakeAudioClips) and plugs the device into the engine; where
// there is no output (servers, CI, a machine without a sound card) it says
// so in one info line and the silent null device stays: never a failure.
// Call once at start-up before the game's first frame (the audio service's
// sources must start on the device they will keep); ShutdownAudio after the
// last frame. Main thread.
#pragma once

namespace tt::app {

enum class ClipTiming { AtStart, Later };

// True when sound will be heard.
bool InstallAudio(ClipTiming timing = ClipTiming::AtStart);
// With ClipTiming::Later: makes the next clip still to be made (call once a frame).
void MakeAudioClips();
void ShutdownAudio();

}  // namespace tt::app
