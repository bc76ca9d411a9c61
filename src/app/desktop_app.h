// The desktop front end: a resizable portrait GLFW window with a GL ES 3.0
// context through EGL, a real-time loop (engine frame, then the renderer,
// then the swap), and the window's input and focus events fed into the
// World. Also the tool modes that need a window: --has-window, --screenshot
// and --benchmark-frames. Runs on the main thread for the whole session.
#pragma once
#include "app/options.h"

namespace tt::app {

// Process exit code: 0 on a normal end, 1 when no window or GL could be had.
int RunDesktop(const Options& options);

}  // namespace tt::app
