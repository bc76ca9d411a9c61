/*
 * Copies framebuffer 0 into memory, makes it opaque and saves it as a PNG, logging and returning
 * false when the size, the read or the write fails.
 */
#include "render/screenshot.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/log.h"
#include "render/gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tt::render {

bool SaveScreenshot(const std::string& path, int w, int h) {
    if (w <= 0 || h <= 0) {
        Log::Error("screenshot '{}': empty framebuffer {}x{}", path, w, h);
        return false;
    }
    // Widening before the multiplication keeps the byte count from overflowing int at large sizes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        Log::Error("screenshot '{}': reading the framebuffer failed (GL error 0x{:x})", path, err);
        return false;
    }
    // Alpha values left in the framebuffer would otherwise show as transparency in the PNG.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;

    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // With an error_code a filesystem error does not throw; a folder that could not be made
    // surfaces as a failed write below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // GL rows run bottom-up; PNG rows top-down.
    const int stride = w * 4;
    // This is a global stb setting, so it stays on for later writes too.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), stride)) {
        Log::Error("screenshot '{}': cannot write the file", path);
        return false;
    }
    return true;
}

}  // namespace tt::render
