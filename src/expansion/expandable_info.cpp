/*
 * Registers the sign component and ties its five references to the names under which the reflector
 * exposes them, with no further logic.
 */
#include "expansion/expandable_info.h"

#include "engine/reflector.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "expansion/expendable.h"

namespace tt {

TT_REGISTER_COMPONENT(ExpandableInfo)

void ExpandableInfo::Reflect(Reflector& r) {
    r.Field("Bg", bg);
    r.Field("TileRequirementText", tileRequirementText);
    r.Field("CostText", costText);
    r.Field("IdText", idText);
    r.Field("Expendable", expendable);
}

}  // namespace tt
