// FontFace: one weight of the UI font as glyph metrics plus signed-distance
// glyph images in the UI atlas (ASCII, Latin-1 and the dotted capital I),
// rasterised at start with stb_truetype. Owned by the UI renderer; Load once
// before the first frame, read by TextLayout and the UI pass. Metrics are in
// em units (multiply by the font size); glyph images keep the distance to
// the outline in their alpha, 0.5 on the edge.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "render/atlas_image.h"

namespace tt::render {

struct Glyph {
    float Advance = 0;  // em
    // Quad relative to the pen on the baseline (em, y up); empty for blanks.
    Vec2 Min{0, 0};
    Vec2 Max{0, 0};
    Vec2 UvMin{0, 0};
    Vec2 UvMax{0, 0};
    bool HasImage = false;
};

class FontFace {
public:
    // Pixels per em the glyph images are rasterised at; the distance field keeps them sharp larger.
    static constexpr float BAKE_EM_PX = 32.0f;
    static constexpr int SDF_PADDING_PX = 4;
    static constexpr std::uint32_t FALLBACK = '?';

    // Reads a TrueType file and rasterises its glyphs into the atlas.
    bool LoadFile(const std::string& path, AtlasImage& image, AtlasPacker& packer);
    bool Load(const std::vector<std::uint8_t>& ttf, AtlasImage& image, AtlasPacker& packer,
              const std::string& name);

    // Glyph for a code point; the fallback glyph for one the face lacks.
    const Glyph& Find(std::uint32_t codepoint) const;
    bool Has(std::uint32_t codepoint) const;

    float ascent() const { return ascentEm; }
    float descent() const { return descentEm; }  // negative: below the baseline
    float lineHeight() const { return ascentEm - descentEm + lineGapEm; }
    bool loaded() const { return isLoaded; }

    // Metric-only faces (tests, measurement without an atlas).
    void SetMetrics(float ascentEmUnits, float descentEmUnits, float lineGapEmUnits);
    void SetGlyph(std::uint32_t codepoint, const Glyph& g);

private:
    static constexpr std::uint32_t DOTTED_CAPITAL_I = 0x130;
    std::array<Glyph, 256> latin{};
    std::array<bool, 256> present{};
    Glyph dottedI;
    bool hasDottedI = false;
    Glyph empty;
    float ascentEm = 0.8f;
    float descentEm = -0.2f;
    float lineGapEm = 0.0f;
    bool isLoaded = false;
};

}  // namespace tt::render
