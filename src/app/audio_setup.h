// The app's sound set-up. InstallAudio opens the real output (OpenAL),
// uploads the synthesised clips and plugs the device into the engine. With
// ClipTiming::Later (the web page's first frame waits for nobody) the output
// opens at the first MakeAudioClips and the clips are made one a frame after
// that, or when first played. Where
// there is no output (servers, CI, a machine without a sound card) it says
// so in one info line and the silent null device stays: never a failure.
// Call once at start-up before the game's first frame (the audio service's
// sources must start on the device they will keep); ShutdownAudio after the
// last frame. Main thread.
#pragma once

namespace tt::app {

enum class ClipTiming { AtStart, Later };

// True when sound will be heard (with ClipTiming::Later: may be heard).
bool InstallAudio(ClipTiming timing = ClipTiming::AtStart);
// With ClipTiming::Later: makes the next clip still to be made (call once a frame).
void MakeAudioClips();
void ShutdownAudio();

}  // namespace tt::app
