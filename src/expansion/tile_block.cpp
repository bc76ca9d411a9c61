/*
 * Exposes the tile's label parts to the reflector and hands out the image's transform.
 */
#include "expansion/tile_block.h"

#include "engine/reflector.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tt {

TT_REGISTER_COMPONENT(TileBlock)

void TileBlock::Reflect(Reflector& r) {
    r.Field("TileText", tileText);
    r.Field("TileImage", tileImage);
}

void TileBlock::Start() {
    StartCoroutine(Idle());
}

// Null when the image is unset or destroyed, so callers must check before aiming at it.
Transform* TileBlock::IncomeImageTr() const {
    Image* image = tileImage.Get();
    return image ? image->transform() : nullptr;
}

Routine TileBlock::Idle() {
    co_await WaitForSeconds(IDLE_SECONDS);
}

}  // namespace tt
