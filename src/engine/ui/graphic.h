// Graphic: the drawable part of a UI object (Image, Text). Holds the authored
// colour, a runtime tint that controls such as Button multiply in (so they
// never overwrite the authored colour), and whether it receives the pointer.
// The renderer draws colour * tint * the canvas groups' alpha. Set from any
// frame phase.
#pragma once
#include "engine/color.h"
#include "engine/component.h"

namespace tt {

class RectTransform;

class Graphic : public Component {
public:
    const Color& color() const { return colorValue; }
    void SetColor(const Color& c) { colorValue = c; }
    float alpha() const { return colorValue.a; }
    void SetAlpha(float a) { colorValue.a = a; }
    const Color& tint() const { return tintValue; }
    void SetTint(const Color& c) { tintValue = c; }
    // Colour the renderer should use before canvas-group alpha.
    Color FinalColor() const {
        return {colorValue.r * tintValue.r, colorValue.g * tintValue.g, colorValue.b * tintValue.b,
                colorValue.a * tintValue.a};
    }
    bool raycastTarget() const { return raycastTargetValue; }
    void SetRaycastTarget(bool v) { raycastTargetValue = v; }
    RectTransform* rectTransform() const;

protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTargetValue(raycastTargetByDefault) {}
    void ReflectGraphic(Reflector& r);

private:
    Color colorValue = Color::White();
    Color tintValue = Color::White();
    bool raycastTargetValue = true;
};

}  // namespace tt
