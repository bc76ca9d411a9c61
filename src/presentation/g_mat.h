// GMat: one authored product look - a colour group and material kind pick a
// colour and, optionally, the renderer material kind it is shown with.
// Plain value held by MatCollection entries and by every carried or shelved
// item record; copying it never touches the heap.
#pragma once
#include "core/optional.h"
#include "core/presentation_types.h"
#include "engine/color.h"
#include "engine/mesh_renderer.h"
#include "engine/reflector.h"

namespace tt {

struct GMat {
    MatColorGroup matColorGroup = MatColorGroup::UNDEFINED;
    MatType matType = MatType::Normal;
    Color color = Color::Black();
    // Our renderer has no textures; the field keeps looks authored the same way.
    int texture = 0;
    // When enabled the renderer also takes this material kind (the look's colour is its colour).
    Optional<MaterialKind> Material;

    void Reflect(Reflector& r) {
        r.Field("MatColorGroup", matColorGroup);
        r.Field("MatType", matType);
        r.Field("Color", color);
        r.Field("Texture", texture);
        r.Field("Material", Material);
    }
    // False for the look of items that have none (money, supplies): no colour
    // group and no material, whatever colour the record holds.
    bool HasLook() const { return matColorGroup != MatColorGroup::UNDEFINED || Material.Enabled; }

    bool operator==(const GMat& o) const {
        return matColorGroup == o.matColorGroup && matType == o.matType && color == o.color &&
               Material.Enabled == o.Material.Enabled && Material.Value == o.Material.Value;
    }
};

}  // namespace tt
