// Screenshots: reads the window's framebuffer after a frame has been drawn
// (before the buffer swap) and writes it as a PNG. Used by the front end's
// --screenshot mode; creates missing parent folders.
#pragma once
#include <string>

namespace tt::render {

bool SaveScreenshot(const std::string& path, int widthPx, int heightPx);

}  // namespace tt::render
