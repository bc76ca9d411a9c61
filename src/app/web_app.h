// The browser front end (emscripten): a WebGL 2 canvas that fills the
// phone's screen, touch and mouse as pointer events, localStorage as the
// key-value store, and page visibility as focus/pause (which saves). Boots
// the game and draws it with the same scene renderer and UI pass as the
// desktop.
#pragma once
#include "app/options.h"

namespace tt::app {
int RunWeb(const Options& options);
}
