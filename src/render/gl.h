// The one place that includes the GL ES 3 headers, so the renderer builds
// against the same API on the desktop (libGLESv2 through EGL) and in the
// browser (WebGL 2 under emscripten). Only GL ES 3.0 calls are used.
#pragma once
#include <GLES3/gl3.h>
