/*
 * Binds the canvas parts and the coin text's timing to their authored names; a field the data
 * leaves out keeps its default.
 */
#include "interactables/fillbar_object.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tt {

TT_REGISTER_COMPONENT(FillbarObject)

void FillbarObject::Reflect(Reflector& r) {
    r.Field("Bar", Bar);
    r.Field("Fillbar", Fillbar);
    r.Field("Icon", Icon);
    r.Field("CoinText", CoinText);
    r.Field("CoinTextDuration", CoinTextDuration);
    r.Field("ActiveTime", ActiveTime);
    r.Field("EaseType", EaseType);
}

}  // namespace tt
