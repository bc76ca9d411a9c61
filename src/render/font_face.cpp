/*
 * Turns a TrueType font into metrics and glyph images. LoadFile reads the bytes and hands them to
 * Load, which measures each character at BAKE_EM_PX, packs its distance image into the shared
 * atlas and stores the result through SetGlyph. Readers then ask Find, which falls back to '?' for
 * a missing character. SetMetrics and SetGlyph can also fill a face by hand, with no font file.
 */
#include "render/font_face.h"

#include <iterator>

#include "engine/file_read.h"
#include "engine/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace tt::render {

bool FontFace::LoadFile(const std::string& path, AtlasImage& image, AtlasPacker& packer) {
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Error("font '{}': cannot open the file", path);
        return false;
    }
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return Load(bytes, image, packer, path);
}

bool FontFace::Load(const std::vector<std::uint8_t>& ttf, AtlasImage& image, AtlasPacker& packer,
                    const std::string& name) {
    isLoaded = false;
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        Log::Error("font '{}': not a TrueType font", name);
        return false;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, BAKE_EM_PX);
    // scale turns font units into baked pixels and toEm turns those into ems, so the bake size
    // cancels out: at 1000 units per em, an advance of 500 becomes 24 pixels and then 0.5 em.
    const float toEm = 1.0f / BAKE_EM_PX;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    SetMetrics(asc * scale * toEm, desc * scale * toEm, gap * scale * toEm);

    // 128 distance steps across the padding on either side of the outline.
    const float distScale = 128.0f / static_cast<float>(SDF_PADDING_PX);
    // UVs are fractions of the image, so it must have its final size by now. The packer must have
    // been reset to that same size, because At checks no bounds.
    const Vec2 texel(1.0f / static_cast<float>(image.Width), 1.0f / static_cast<float>(image.Height));
    auto bake = [&](std::uint32_t cp) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 means the font has no such glyph. Returning true lets the load carry on; the
        // space is let through even then, so that it still gets an advance.
        if (index == 0 && cp != ' ') return true;  // the face lacks it: the fallback stands in
        Glyph g;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
        g.Advance = advance * scale * toEm;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The outline is stored as 128 and each pixel of distance changes that by 128 / 6, about
        // 21.3, so the value reaches 0 six pixels outside, just where the padding ends.
        unsigned char* sdf =
            stbtt_GetGlyphSDF(&info, scale, index, SDF_PADDING_PX, 128, distScale, &w, &h, &xoff, &yoff);
        // A blank such as the space has no bitmap. It skips this block and is stored with its
        // advance alone.
        if (sdf && w > 0 && h > 0) {
            int x = 0, y = 0;
            if (!packer.Pack(w, h, x, y)) {
                // This early return passes by the release further down, so the bitmap has to be
                // freed here.
                stbtt_FreeSDF(sdf, nullptr);
                Log::Error("font '{}': the atlas is full at U+{:04X}", name, cp);
                return false;
            }
            // Bitmap rows run top-down, atlas rows bottom-up.
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c) {
                    std::uint8_t* px = image.At(x + c, y + h - 1 - r);
                    px[0] = px[1] = px[2] = 255;
                    px[3] = sdf[r * w + c];
                }
            // yoff counts down from the baseline to the bitmap's top, hence the sign change. With
            // yoff = -40 and h = 46 the quad runs from -6 / 48 = -0.125 em to 40 / 48 = 0.83 em.
            g.Min = Vec2(static_cast<float>(xoff), static_cast<float>(-(yoff + h))) * toEm;
            g.Max = Vec2(static_cast<float>(xoff + w), static_cast<float>(-yoff)) * toEm;
            g.UvMin = Vec2(x, y) * texel;
            g.UvMax = Vec2(x + w, y + h) * texel;
            g.HasImage = true;
        }
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
        SetGlyph(cp, g);
        return true;
    };
    for (std::uint32_t cp = 32; cp < 127; ++cp)
        if (!bake(cp)) return false;
    // The gap from 127 to 159 holds control codes, which have nothing to draw.
    for (std::uint32_t cp = 160; cp < 256; ++cp)
        if (!bake(cp)) return false;
    if (!bake(DOTTED_CAPITAL_I)) return false;
    isLoaded = true;
    return true;
}

void FontFace::SetMetrics(float a, float d, float g) {
    ascentEm = a;
    descentEm = d;
    lineGapEm = g;
}

// Code points from 256 up have no slot, apart from the dotted I, and are dropped. A face filled
// only through here counts as loaded too.
void FontFace::SetGlyph(std::uint32_t cp, const Glyph& g) {
    if (cp < 256) {
        latin[cp] = g;
        present[cp] = true;
    } else if (cp == DOTTED_CAPITAL_I) {
        dottedI = g;
        hasDottedI = true;
    }
    isLoaded = true;
}

// Tells whether the face has the character itself; the fallback does not count.
bool FontFace::Has(std::uint32_t cp) const {
    if (cp < 256) return present[cp];
    return cp == DOTTED_CAPITAL_I && hasDottedI;
}

// The reference points into the face, so it must not outlive it. If '?' is missing as well, the
// empty glyph comes back, with no advance and no image.
const Glyph& FontFace::Find(std::uint32_t cp) const {
    if (cp < 256 && present[cp]) return latin[cp];
    if (cp == DOTTED_CAPITAL_I && hasDottedI) return dottedI;
    return present[FALLBACK] ? latin[FALLBACK] : empty;
}

}  // namespace tt::render
