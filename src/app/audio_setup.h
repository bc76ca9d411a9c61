// The app's sound set-up. InstallAudio opens the real output (OpenAL),
// uploads the synthesised clips and plugs the device into the engine; where
// there is no output (servers, CI, a machine without a sound card) it says
// so in one info line and the silent null device stays: never a failure.
// Call once at start-up before the game's first frame (the audio service's
// sources must start on the device they will keep); ShutdownAudio after the
// last frame. Main thread.
#pragma once

namespace tt::app {

// True when sound will be heard.
bool InstallAudio();
void ShutdownAudio();

}  // namespace tt::app
