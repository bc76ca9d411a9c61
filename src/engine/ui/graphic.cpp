/*
 * Gives derived graphics one shared way to reflect their colour and raycast flag; the tint, being
 * runtime state, is left out.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/reflector.h"
#include "engine/ui/rect_transform.h"

namespace tt {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::ReflectGraphic(Reflector& r) {
    r.Field("Color", colorValue);
    r.Field("RaycastTarget", raycastTargetValue);
}

}  // namespace tt
