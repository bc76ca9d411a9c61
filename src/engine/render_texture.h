// RenderTexture: a colour image the GPU draws into (RGBA8), made and
// released by whoever owns it (a Paintable owns four). Headless code only
// sees its size and a TextureRef; the renderer's backend maps the ref to a
// GL texture and framebuffer the first time a command or a renderer uses it
// and drops them when the texture is released. Main thread; any phase.
// Slots are reused, generations are not, so a stale ref never reaches a newer texture.
#pragma once
#include <cstdint>

namespace tt {

enum class FilterMode : std::uint8_t { Point = 0, Bilinear = 1 };

// What commands and renderers keep of a texture: a weak, copyable name.
struct TextureRef {
    std::uint32_t Slot = 0;        // 0 = none
    std::uint32_t Generation = 0;  // bumps every time a slot is reused

    bool IsNone() const { return Slot == 0; }
    bool operator==(const TextureRef&) const = default;
};

class RenderTexture {
public:
    struct Info {
        int width = 0;
        int height = 0;
        FilterMode filter = FilterMode::Bilinear;
    };

    RenderTexture(int widthPx, int heightPx, FilterMode filter = FilterMode::Bilinear);
    ~RenderTexture() { Release(); }
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // Takes a slot; a second call is a no-op. False (logged) for a size of zero or less.
    bool Create();
    // Frees the slot and tells the graphics backend; safe when not created.
    void Release();
    bool IsCreated() const { return !handle.IsNone(); }

    int width() const { return info.width; }
    int height() const { return info.height; }
    FilterMode filterMode() const { return info.filter; }
    // None until created and after release.
    TextureRef ref() const { return handle; }

    // The live texture a ref names, or null once it was released.
    static const Info* Find(TextureRef ref);
    // Textures created and not yet released, over the whole process.
    static int LiveCount();

private:
    Info info;
    TextureRef handle;
};

}  // namespace tt
