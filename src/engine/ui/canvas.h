// Canvas: the root of a UI tree. A ScreenSpace canvas covers the window and
// lays out in reference units (1080 x 1920, portrait) scaled to the real
// screen; a WorldSpace canvas lives in 3D where its Transform puts it (fill
// bars over heads, price signs, floating texts), one canvas unit being one
// unit of that Transform. Registered with the UiSystem while enabled; a
// canvas inside another canvas is laid out as an ordinary child of the outer.
#pragma once
#include <cstdint>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/reflector.h"
#include "engine/ui/ui_geometry.h"

namespace tt {

class RectTransform;

enum class CanvasRenderMode { ScreenSpace = 0, WorldSpace = 1 };
TT_ENUM_NAMES(CanvasRenderMode, {0, "ScreenSpace"}, {1, "WorldSpace"});

class Canvas : public Component {
public:
    TT_COMPONENT(Canvas)
    void Reflect(Reflector& r) override;

    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;
    // Halfway (in log space) between fitting the width and fitting the height:
    // a portrait phone keeps the authored layout, a landscape desktop window
    // still shows the whole HUD without tiny or giant widgets.
    static constexpr float DEFAULT_MATCH_WIDTH_OR_HEIGHT = 0.5f;

    CanvasRenderMode renderMode() const { return mode; }
    void SetRenderMode(CanvasRenderMode m) { mode = m; }
    bool isScreenSpace() const { return mode == CanvasRenderMode::ScreenSpace; }
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value);
    Vec2 referenceResolution() const { return reference; }
    void SetReferenceResolution(Vec2 r) { reference = r; }
    // 0 = scale to fit the width, 1 = the height, between = log-space blend.
    float matchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float m) { match = math::Clamp01(m); }

    // Window pixels per canvas unit (1 for world canvases).
    float scaleFactor() const;
    // Size of the window in pixels (from InputState).
    static Vec2 ScreenSize();
    // Canvas size in canvas units (screen: the window; world: its rect).
    Vec2 size() const;

    Vec2 ScreenToCanvas(Vec2 screenPx) const { return screenPx / scaleFactor(); }
    Vec2 CanvasToScreen(Vec2 canvasUnits) const { return canvasUnits * scaleFactor(); }
    // World canvases: a point in canvas units (origin at the canvas pivot) in world space.
    Vec3 CanvasToWorld(Vec2 canvasUnits) const;

    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // Layout of the canvas object itself, the start of every layout below it.
    RectLayout RootLayout() const;

    static float ComputeScaleFactor(Vec2 screenPx, Vec2 referenceUnits, float matchWidthOrHeight);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    CanvasRenderMode mode = CanvasRenderMode::ScreenSpace;
    int order = 0;
    Vec2 reference{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    float match = DEFAULT_MATCH_WIDTH_OR_HEIGHT;
    std::uint64_t registrationSequence = 0;  // tie-break between equal sorting orders
};

}  // namespace tt
