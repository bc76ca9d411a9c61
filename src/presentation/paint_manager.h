// PaintManager: paints soft spots onto Paintables. It records the passes
// (mask, UV islands, island growth, fills) into one command list and runs
// it once a frame in LateUpdate, so everything queued by fixed steps and
// Update reaches the textures before the frame is drawn. Without the paint
// shaders (missing files) it logs once and queues nothing. A persistent
// manager (Singleton); call from any phase, main thread.
#pragma once
#include <optional>

#include "core/singleton.h"
#include "engine/color.h"
#include "engine/command_buffer.h"
#include "engine/math.h"
#include "engine/shader_material.h"

namespace tt {

class Paintable;

class PaintManager : public Singleton<PaintManager> {
public:
    TT_SINGLETON(PaintManager)

    static constexpr const char* SPHERE_PAINT_SHADER = "Paint/SpherePaint";
    static constexpr const char* FILL_PAINT_SHADER = "Paint/FillPaint";
    static constexpr const char* EXTEND_ISLANDS_SHADER = "Paint/ExtendIslands";
    static constexpr Color DEFAULT_PAINT_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

    void Awake() override;
    void LateUpdate() override;

    void initTextures(Paintable* paintable);
    void Paint(Paintable* paintable, const Vec3& pos, float radius = 1.0f, float hardness = 0.5f,
               float strength = 0.5f, std::optional<Color> color = std::nullopt);
    void Fill(Paintable* paintable, const Color& color);

    // False when a paint shader is missing: calls are then ignored.
    bool canPaint() const { return shadersFound; }
    const CommandBuffer& commandBuffer() const { return command; }
    const ShaderMaterial& paintMaterial() const { return sphereMaterial; }
    const ShaderMaterial& extendMaterial() const { return extendIslandsMaterial; }

private:
    bool Usable(Paintable* paintable, const char* call) const;

    ShaderMaterial sphereMaterial;
    ShaderMaterial fillMaterial;
    ShaderMaterial extendIslandsMaterial;
    CommandBuffer command{"", 256};  // room for 64 spots a frame before it grows
    bool shadersFound = false;

    int prepareUVID = -1;
    int positionID = -1;
    int hardnessID = -1;
    int strengthID = -1;
    int radiusID = -1;
    int blendOpID = -1;
    int colorID = -1;
    int textureID = -1;
    int uvOffsetID = -1;
    int uvIslandsID = -1;
    int fillColorID = -1;
};

}  // namespace tt
