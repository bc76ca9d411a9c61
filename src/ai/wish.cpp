/*
 * Writes one slot's display through references that may each be unset, in which case that part is
 * skipped. SetWish also stores the product id, by which the canvas finds the slot again for
 * progress updates.
 */
#include "ai/wish.h"

#include "ai/wish_data.h"
#include "engine/game_object.h"
#include "engine/reflector.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tt {

TT_REGISTER_COMPONENT(Wish)

void Wish::Reflect(Reflector& r) {
    r.Field("WishImage", wishImage);
    r.Field("TickImage", tickImage);
    r.Field("WishCountText", wishCountText);
    r.Field("CollectableObjectId", CollectableObjectId);
}

void Wish::SetWish(const WishData& data) {
    // A slot is reused, and a fulfilled earlier wish left its count text switched off; this
    // switches it on again.
    SetTickImage(false);
    CollectableObjectId = data.WishCollectableId;
    if (Image* image = wishImage.Get()) image->SetSprite(data.WishSprite);
    SetCountText(data.WishProductCount);
}

void Wish::SetTickImage(bool done) {
    if (Image* tick = tickImage.Get()) tick->gameObject()->SetActive(done);
    if (Text* text = wishCountText.Get()) text->gameObject()->SetActive(!done);
}

void Wish::SetCountText(std::string_view text) {
    if (Text* t = wishCountText.Get()) t->SetText(text);
}

}  // namespace tt
