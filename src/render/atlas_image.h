// AtlasImage and AtlasPacker: the one RGBA texture image the UI draws from
// (procedural sprites and font glyphs side by side) and the shelf packer that
// hands out its cells. Built once at start by the UI renderer, CPU only; rows
// run bottom-up like GL texture rows, so a cell's (x, y) is its bottom-left.
#pragma once
#include <cstdint>
#include <vector>

namespace tt::render {

struct AtlasImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // RGBA8, premultiplied alpha

    void Reset(int width, int height) {
        Width = width;
        Height = height;
        Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    }
    std::uint8_t* At(int x, int y) {
        return Pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + x) * 4;
    }
    const std::uint8_t* At(int x, int y) const {
        return Pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + x) * 4;
    }
};

// A rectangle of the atlas handed out by the packer (texels, bottom-left origin).
struct AtlasCell {
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
};

// Fills rows (shelves) left to right; a cell that does not fit the shelf
// opens a new one above. Cells keep `padding` empty texels to every
// neighbour so bilinear filtering never bleeds one into the next.
class AtlasPacker {
public:
    AtlasPacker() = default;
    AtlasPacker(int width, int height, int padding = 2) { Reset(width, height, padding); }
    void Reset(int width, int height, int padding = 2);
    // False (x, y untouched) when the atlas is full.
    bool Pack(int w, int h, int& x, int& y);
    // Every cell handed out since Reset, in order.
    const std::vector<AtlasCell>& Cells() const { return cells; }
    // Lists a cell that was placed elsewhere (an atlas read from a file).
    void Keep(const AtlasCell& cell) { cells.push_back(cell); }
    int width() const { return atlasWidth; }
    int height() const { return atlasHeight; }

private:
    int atlasWidth = 0;
    int atlasHeight = 0;
    int pad = 2;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    std::vector<AtlasCell> cells;
};

}  // namespace tt::render
