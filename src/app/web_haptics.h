// The browser's haptics: installs an engine haptics sink that turns each
// pattern name (HapticTypes) into a short navigator.vibrate pattern. Phones
// without the Vibration API (iOS Safari) simply stay still. Install once at
// start-up (web front end); main thread.
#pragma once

namespace tt::app {

void InstallWebHaptics();

}  // namespace tt::app
