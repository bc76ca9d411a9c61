// The desktop front end: a resizable portrait GLFW window with a GL ES 3.0
// context through EGL, the game booted with a save file in the save folder,
// a real-time loop (engine frame, scene, UI, swap), and the window's input
// and focus events fed into the World. Also the tool modes that need a
// window: --has-window, --screenshot, --benchmark-frames, --demo, --ui-test.
// Runs on the main thread for the whole session.
#pragma once
#include "app/options.h"

namespace tt::app {

// Process exit code: 0 on a normal end, 1 when no window or GL could be had.
int RunDesktop(const Options& options);

}  // namespace tt::app
