// UiAtlas: everything the UI pass draws from in one place - the atlas image,
// the procedural sprites and both font weights - made either by baking at
// start (sprites drawn, fonts rasterised) or by reading a file baked ahead of
// time by tools/ui_atlas_bake (the web bundle ships one, so the page draws its
// first frame without rasterising anything). Both ways give the same atlas.
// CPU only; the UI renderer uploads the image and then drops its pixels.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "render/atlas_image.h"
#include "render/font_face.h"
#include "render/sprite_atlas.h"

namespace tt::render {

struct UiAtlas {
    static constexpr int WIDTH = 2048;
    static constexpr int HEIGHT = 1024;
    static constexpr const char* REGULAR_FONT_FILE = "DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT_FILE = "DejaVuSans-Bold.ttf";

    AtlasImage Image;
    AtlasPacker Packer;
    SpriteAtlas Sprites;
    FontFace Regular;
    FontFace Bold;

    // Draws the sprites and rasterises both fonts from fontDirectory. False
    // when the sprites do not fit; a missing font is logged and leaves that
    // face unloaded (fontsLoaded() says whether both came in).
    bool Bake(const std::string& fontDirectory);
    bool fontsLoaded() const { return Regular.loaded() && Bold.loaded(); }

    // The baked file: the packed cells' texels (glyph cells as one channel)
    // and every sprite's and glyph's placement. Read leaves this atlas as Bake
    // left the one that was written, or returns false with the reason. With
    // a sink, each cell's RGBA texels (rows bottom-up, w * 4 bytes a row) go
    // there instead of into Image, which stays empty: the renderer uploads
    // cells straight into its texture without an image of the whole atlas.
    using CellSink = std::function<void(const AtlasCell& cell, const std::uint8_t* rgba)>;
    std::vector<std::uint8_t> Write() const;
    bool Read(std::span<const std::uint8_t> bytes, std::string& error, const CellSink& sink = {});
    bool ReadFile(const std::string& path, std::string& error, const CellSink& sink = {});
};

}  // namespace tt::render
