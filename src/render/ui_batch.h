// UiBatch: the CPU half of the UI pass. Walks every enabled root canvas of
// the World (world canvases back to front from the camera, then screen
// canvases in sorting order, each in CanvasWalker order) and turns Images
// and Texts into one vertex list plus the few draw commands that scissor
// changes and the switch from world to screen space need. Owned by the
// UiRenderer; Build after the frame's LateUpdate. Lists are reused: after
// warm-up a frame allocates nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/ui/canvas_walker.h"
#include "render/font_face.h"
#include "render/sprite_atlas.h"
#include "render/text_layout.h"

namespace tt {
class Canvas;
class Image;
class Text;
class UiSystem;
}  // namespace tt

namespace tt::render {

struct UiVertex {
    Vec3 Position{0, 0, 0};  // world space, or window pixels (z = 0)
    Vec2 Uv{0, 0};
    std::uint32_t Color = 0;  // RGBA8, straight alpha
    std::uint32_t Mode = 0;   // 0: sprite texels; 0xFF: glyph distance field
};

struct UiDrawCommand {
    std::uint32_t FirstVertex = 0;
    std::uint32_t VertexCount = 0;
    bool World = false;
    bool Scissor = false;
    int ScissorX = 0, ScissorY = 0, ScissorWidth = 0, ScissorHeight = 0;  // window pixels
};

struct UiStats {
    int canvases = 0;
    int nodes = 0;
    int images = 0;
    int texts = 0;
    std::size_t vertices = 0;
    int commands = 0;
};

class UiBatch {
public:
    static constexpr std::size_t INITIAL_VERTICES = 16384;
    static constexpr std::size_t INITIAL_COMMANDS = 64;

    UiBatch();
    void SetResources(const SpriteAtlas* sprites, const FontFace* regular, const FontFace* bold);
    void Build(UiSystem& ui, const Vec3& cameraPosition, Vec2 screenPx);

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<UiDrawCommand>& Commands() const { return commands; }
    const UiStats& Stats() const { return stats; }
    bool HasWorld() const { return hasWorld; }

private:
    void DrawCanvas(Canvas& canvas, bool world);
    void Visit(const UiNode& n);
    void DrawImage(const UiNode& n, const Image& image);
    void DrawText(const UiNode& n, const Text& text);
    // Quad a..b with uvs ua..ub, cut to the local rect `cut` (for fills).
    void Quad(const UiNode& n, Vec2 a, Vec2 b, Vec2 ua, Vec2 ub, const Rect& cut, std::uint32_t color,
              std::uint32_t mode);
    void Triangle(const UiNode& n, const Vec2 p[3], const Vec2 uv[3], std::uint32_t color);
    void Vertex(const UiNode& n, Vec2 local, Vec2 uv, std::uint32_t color, std::uint32_t mode);
    void UseState(const UiNode& n);
    const SpriteInfo& SpriteOrWhite(const std::string& name);

    const SpriteAtlas* sprites = nullptr;
    const FontFace* regular = nullptr;
    const FontFace* bold = nullptr;
    TextLayout layout;
    std::vector<UiVertex> vertices;
    std::vector<UiDrawCommand> commands;
    std::vector<std::pair<float, Canvas*>> worldCanvases;
    std::vector<std::string> unknownSprites;  // logged once each
    UiStats stats;
    bool hasWorld = false;

    // The canvas being drawn.
    bool worldSpace = false;
    float scale = 1.0f;
    Vec3 origin{0, 0, 0}, axisX{1, 0, 0}, axisY{0, 1, 0};
};

}  // namespace tt::render
