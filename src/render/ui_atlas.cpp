/*
 * Fills a UiAtlas by drawing and rasterising it (Bake) or by decoding bytes that Write produced
 * (Read), so that both paths end with the same sprite, glyph and cell tables. Write and Read share
 * one field order: header, sprite placements, regular face, bold face, then the packed cells with
 * their texels. Nothing in the bytes labels a field, so WriteFace and ReadFace, like Write and
 * Read, must change together. Reader remembers its first failed read, which lets Read pull a run
 * of fields and test Ok once afterwards. Read hands its cells either to Image or to the caller's
 * sink.
 */
#include "render/ui_atlas.h"

#include <cstring>
#include <type_traits>

#include "engine/file_read.h"
#include "engine/log.h"

namespace tt::render {

namespace {

constexpr char MAGIC[4] = {'T', 'T', 'U', 'A'};
// Read accepts exactly this number, so raise it whenever the order, width or meaning of a stored
// field changes.
constexpr std::uint32_t VERSION = 1;
// The one code point above 255 that is stored; WriteFace and ReadFace both make an exception for
// it.
constexpr std::uint32_t DOTTED_CAPITAL_I = 0x130;

// Plain little-endian fields (both the desktop and WebAssembly are).
struct Writer {
    std::vector<std::uint8_t> Bytes;
    template <typename T>
    void Put(T v) {
        // The value's raw bytes are appended, and the argument's type decides how many. Callers
        // therefore cast sizes and flags to fixed-width types, so that the matching Get<T>
        // consumes the same count.
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        Bytes.insert(Bytes.end(), p, p + sizeof(T));
    }
    // Goes component by component, so the stored form does not depend on how Vec2 is laid out in
    // memory.
    void PutVec(Vec2 v) {
        Put(v.x);
        Put(v.y);
    }
};

// Bounds-checked cursor over the input. After one failure Ok stays false, At stops moving, and
// further reads give zero values or null, so a caller may check Ok late but must do so before
// trusting what it read.
struct Reader {
    std::span<const std::uint8_t> Bytes;
    std::size_t At = 0;
    bool Ok = true;
    template <typename T>
    T Get() {
        T v{};
        // At grows only after this test passes, so it stays within the size and the unsigned
        // subtraction cannot wrap.
        if (!Ok || Bytes.size() - At < sizeof(T)) {
            Ok = false;
            return v;
        }
        // Copied out with memcpy because a field may start at an unaligned offset: the one-byte
        // flags shift everything behind them.
        std::memcpy(&v, Bytes.data() + At, sizeof(T));
        At += sizeof(T);
        return v;
    }
    Vec2 GetVec() {
        const float x = Get<float>();
        const float y = Get<float>();
        return {x, y};
    }
    // Returns a view into the input rather than a copy; it lives as long as the memory behind
    // Bytes.
    const std::uint8_t* Take(std::size_t n) {
        if (!Ok || Bytes.size() - At < n) {
            Ok = false;
            return nullptr;
        }
        const std::uint8_t* p = Bytes.data() + At;
        At += n;
        return p;
    }
};

// Glyph cells are white with the distance in alpha: one channel carries them.
bool IsWhite(const AtlasImage& image, const AtlasCell& c) {
    // Alpha is not examined. A sprite cell whose colour is white throughout also takes the
    // one-channel form, and loses nothing by it.
    for (int y = c.Y; y < c.Y + c.H; ++y)
        for (int x = c.X; x < c.X + c.W; ++x) {
            const std::uint8_t* px = image.At(x, y);
            if (px[0] != 255 || px[1] != 255 || px[2] != 255) return false;
        }
    return true;
}

// The alpha the plane through the left, lower and lower-left neighbours
// gives (0 outside the cell), clamped to a texel's range.
std::uint8_t PlanePrediction(const AtlasImage& image, const AtlasCell& c, int x, int y) {
    // Neighbours outside the cell count as 0 even when the atlas has texels there, because the
    // reader decodes a cell without seeing its surroundings. Example: left 120, below 130 and
    // corner 110 predict 140.
    const int left = x > c.X ? image.At(x - 1, y)[3] : 0;
    const int below = y > c.Y ? image.At(x, y - 1)[3] : 0;
    const int corner = x > c.X && y > c.Y ? image.At(x - 1, y - 1)[3] : 0;
    const int plane = left + below - corner;
    return static_cast<std::uint8_t>(plane < 0 ? 0 : plane > 255 ? 255 : plane);
}

void WriteFace(Writer& w, const FontFace& face) {
    w.Put(face.ascent());
    w.Put(face.descent());
    // Taking the ascent off the line height and adding the descent back leaves the line gap, the
    // third value ReadFace passes to SetMetrics.
    w.Put(face.lineHeight() - face.ascent() + face.descent());
    // Collected first because the count is stored ahead of the glyphs.
    std::vector<std::uint32_t> points;
    for (std::uint32_t cp = 0; cp < 256; ++cp)
        if (face.Has(cp)) points.push_back(cp);
    if (face.Has(DOTTED_CAPITAL_I)) points.push_back(DOTTED_CAPITAL_I);
    w.Put(static_cast<std::uint32_t>(points.size()));
    for (std::uint32_t cp : points) {
        const Glyph& g = face.Find(cp);
        w.Put(cp);
        w.Put(g.Advance);
        w.PutVec(g.Min);
        w.PutVec(g.Max);
        w.PutVec(g.UvMin);
        w.PutVec(g.UvMax);
        w.Put(static_cast<std::uint8_t>(g.HasImage ? 1 : 0));
    }
}

bool ReadFace(Reader& r, FontFace& face) {
    // Starts from an empty face, so glyphs of an earlier load do not survive beside the new ones.
    face = FontFace();
    const float ascent = r.Get<float>();
    const float descent = r.Get<float>();
    const float gap = r.Get<float>();
    face.SetMetrics(ascent, descent, gap);
    const auto count = r.Get<std::uint32_t>();
    if (!r.Ok || count > 257) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto cp = r.Get<std::uint32_t>();
        Glyph g;
        g.Advance = r.Get<float>();
        g.Min = r.GetVec();
        g.Max = r.GetVec();
        g.UvMin = r.GetVec();
        g.UvMax = r.GetVec();
        g.HasImage = r.Get<std::uint8_t>() != 0;
        // Checked before SetGlyph, so a code point outside the stored set does not reach the face.
        if (!r.Ok || (cp >= 256 && cp != DOTTED_CAPITAL_I)) return false;
        face.SetGlyph(cp, g);
    }
    return true;
}

}  // namespace

// Clears image, packer and faces first, so it can also run after a Read that failed halfway.
bool UiAtlas::Bake(const std::string& fontDirectory) {
    Image.Reset(WIDTH, HEIGHT);
    Packer.Reset(WIDTH, HEIGHT);
    Regular = FontFace();
    Bold = FontFace();
    // Sprites are packed before the fonts, and if they do not fit no font file is opened.
    if (!Sprites.Build(Image, Packer)) return false;
    const std::string dir =
        fontDirectory.empty() || fontDirectory.back() == '/' ? fontDirectory : fontDirectory + "/";
    // A missing font is logged without failing the bake: the sprites are still usable, and
    // fontsLoaded() reports the gap.
    if (!Regular.LoadFile(dir + REGULAR_FONT_FILE, Image, Packer))
        Log::Error("ui: texts are not drawn without the font '{}'", dir + REGULAR_FONT_FILE);
    if (!Bold.LoadFile(dir + BOLD_FONT_FILE, Image, Packer))
        Log::Error("ui: bold texts fall back to the regular weight");
    return true;
}

std::vector<std::uint8_t> UiAtlas::Write() const {
    Writer w;
    for (char c : MAGIC) w.Put(c);
    w.Put(VERSION);
    w.Put(static_cast<std::int32_t>(Image.Width));
    w.Put(static_cast<std::int32_t>(Image.Height));
    w.Put(static_cast<std::uint32_t>(SpriteAtlas::NAMES.size()));
    // Placements go out in NAMES order without their names, so writer and reader must agree on
    // that order.
    for (const SpriteInfo& s : Sprites.All()) {
        w.PutVec(s.UvMin);
        w.PutVec(s.UvMax);
        w.Put(static_cast<std::int32_t>(s.SizePx));
        w.Put(s.BorderPx);
    }
    WriteFace(w, Regular);
    WriteFace(w, Bold);
    const std::vector<AtlasCell>& cells = Packer.Cells();
    w.Put(static_cast<std::uint32_t>(cells.size()));
    for (const AtlasCell& c : cells) {
        const bool white = IsWhite(Image, c);
        w.Put(static_cast<std::int32_t>(c.X));
        w.Put(static_cast<std::int32_t>(c.Y));
        w.Put(static_cast<std::int32_t>(c.W));
        w.Put(static_cast<std::int32_t>(c.H));
        // The channel count tells Read how many bytes follow: a 64x64 cell takes 4096 bytes with
        // one channel and 16384 with four.
        w.Put(static_cast<std::uint8_t>(white ? 1 : 4));
        if (!white) {
            for (int y = c.Y; y < c.Y + c.H; ++y)
                for (int x = c.X; x < c.X + c.W; ++x)
                    for (int k = 0; k < 4; ++k) w.Put(Image.At(x, y)[k]);
            continue;
        }
        // A distance field is nearly a plane over a few texels: each one is
        // stored as its miss from the plane through its left, lower and
        // lower-left neighbours, small numbers that compress well on the wire.
        for (int y = c.Y; y < c.Y + c.H; ++y)
            for (int x = c.X; x < c.X + c.W; ++x)
                w.Put(static_cast<std::uint8_t>(Image.At(x, y)[3] - PlanePrediction(Image, c, x, y)));
    }
    // The explicit move matters: Bytes is a member of a local, which a plain return would copy.
    return std::move(w.Bytes);
}

// Tables are replaced as they are decoded, so a false return can leave the faces, packer and
// image, or the sink's target, partly updated. Sprites change only once the whole input has been
// accepted.
bool UiAtlas::Read(std::span<const std::uint8_t> bytes, std::string& error, const CellSink& sink) {
    Reader r{bytes};
    for (char c : MAGIC)
        if (r.Get<char>() != c) {
            error = "not a baked UI atlas";
            return false;
        }
    if (const auto version = r.Get<std::uint32_t>(); version != VERSION) {
        // A cut-off version field reads as 0 and also differs from VERSION; Ok tells the two cases
        // apart.
        error = r.Ok ? "baked UI atlas of another version" : "truncated";
        return false;
    }
    const auto width = r.Get<std::int32_t>();
    const auto height = r.Get<std::int32_t>();
    if (!r.Ok || width != WIDTH || height != HEIGHT) {
        error = "atlas size is not 2048x1024";
        return false;
    }
    if (r.Get<std::uint32_t>() != SpriteAtlas::NAMES.size()) {
        error = "sprite list does not match this game's sprites";
        return false;
    }
    std::array<SpriteInfo, SpriteAtlas::NAMES.size()> placed{};
    for (SpriteInfo& s : placed) {
        s.UvMin = r.GetVec();
        s.UvMax = r.GetVec();
        s.SizePx = r.Get<std::int32_t>();
        s.BorderPx = r.Get<float>();
    }
    // The short-circuit keeps the stored order, regular face before bold.
    if (!r.Ok || !ReadFace(r, Regular) || !ReadFace(r, Bold)) {
        error = "broken sprite or glyph table";
        return false;
    }
    if (sink)
        Image = AtlasImage();
    else
        Image.Reset(width, height);
    Packer.Reset(width, height);
    std::vector<std::uint8_t> texels;
    const auto cellCount = r.Get<std::uint32_t>();
    // Testing Ok here keeps a failed count read from entering the loop.
    for (std::uint32_t i = 0; r.Ok && i < cellCount; ++i) {
        const auto x0 = r.Get<std::int32_t>();
        const auto y0 = r.Get<std::int32_t>();
        const auto w = r.Get<std::int32_t>();
        const auto h = r.Get<std::int32_t>();
        const auto channels = r.Get<std::uint8_t>();
        // Comparing w with width - x0 avoids the overflow that x0 + w could have. At x0 = 2000 a
        // width of 48 fits in 2048 and 49 does not. A cut-off cell header is caught here too,
        // since Ok is then false.
        if (!r.Ok || x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || w > width - x0 || h > height - y0 ||
            (channels != 1 && channels != 4)) {
            error = "a cell lies outside the atlas";
            return false;
        }
        const std::uint8_t* src =
            r.Take(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * channels);
        // Too few texel bytes left: Take has cleared Ok, and the check after the loop reports it
        // as truncated.
        if (!src) break;
        const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
        // Grown to the largest cell, never shrunk: no cell pays for clearing it.
        if (texels.size() < rowBytes * static_cast<std::size_t>(h))
            texels.resize(rowBytes * static_cast<std::size_t>(h));
        if (channels == 4) {
            std::memcpy(texels.data(), src, rowBytes * static_cast<std::size_t>(h));
        } else {
            // The plane prediction of the writer, run along each row.
            for (int y = 0; y < h; ++y) {
                std::uint8_t* row = texels.data() + rowBytes * static_cast<std::size_t>(y);
                // Row y - 1 of the same cell, already decoded, which is why rows must run upwards
                // from 0.
                const std::uint8_t* below = y > 0 ? row - rowBytes : nullptr;
                int left = 0, corner = 0;
                for (int x = 0; x < w; ++x) {
                    const int under = below ? below[x * 4 + 3] : 0;
                    const int plane = left + under - corner;
                    const int predicted = plane < 0 ? 0 : plane > 255 ? 255 : plane;
                    std::uint8_t* px = row + x * 4;
                    px[0] = px[1] = px[2] = 255;
                    // Undoes the writer's subtraction modulo 256. With a prediction of 140, an
                    // alpha of 138 was stored as 254, and 254 + 140 = 394 wraps back to 138.
                    px[3] = static_cast<std::uint8_t>(*src++ + predicted);
                    // Prediction works from decoded alpha, not the stored miss; this texel's lower
                    // neighbour becomes the next one's lower-left.
                    left = px[3];
                    corner = under;
                }
            }
        }
        const AtlasCell cell{x0, y0, w, h};
        if (sink) {
            sink(cell, texels.data());
        } else {
            for (int y = 0; y < h; ++y)
                std::memcpy(Image.At(x0, y0 + y), texels.data() + rowBytes * static_cast<std::size_t>(y),
                            rowBytes);
        }
        Packer.Keep({x0, y0, w, h});
    }
    if (!r.Ok) {
        error = "truncated";
        return false;
    }
    // Leftover bytes mean the input and this layout disagree, so the result is refused even though
    // every cell was decoded.
    if (r.At != bytes.size()) {
        error = "trailing bytes after the last cell";
        return false;
    }
    Sprites.Restore(placed);
    return true;
}

bool UiAtlas::ReadFile(const std::string& path, std::string& error, const CellSink& sink) {
    std::string text;
    // The tt:: is needed: inside this method a bare ReadFile would name the member function.
    if (!tt::ReadFile(path, text)) {
        error = "cannot open the file";
        return false;
    }
    return Read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error, sink);
}

}  // namespace tt::render
