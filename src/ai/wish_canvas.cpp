/*
 * Switches a customer's bubble between one multi-slot layout and one single icon; showing either
 * hides the other. SetWishList picks the layout by the list's length, fills its slots in list
 * order and remembers the layout's index and the list's address. UpdateWishCount later uses the
 * index to find the slot and the address to look up the wanted quantity, so the list must outlive
 * the progress updates. The cash and done icons share ShowSingle, and HideAll clears both
 * displays.
 */
#include "ai/wish_canvas.h"

#include <fmt/format.h>

#include "ai/wish_data.h"
#include "carry/collectable_object_service.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/graphics.h"
#include "engine/reflector.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace tt {

TT_REGISTER_COMPONENT(WishCanvas)

namespace {
// The single icon sits on its own holder so that it can be hidden as a whole.
GameObject* HolderOf(Image* image) {
    if (!image) return nullptr;
    Transform* parent = image->transform()->parent();
    // An image without a parent is its own holder, so hiding still works on a flat hierarchy.
    return parent ? parent->gameObject() : image->gameObject();
}

void FormatProgress(WishData& data, int have, int wanted) {
    // Two ints of up to 11 characters and the slash make 23, which is the limit passed below.
    // format_to_n writes no terminating zero, so the text is bounded by the returned end.
    char buffer[24];
    const auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "{}/{}", have, wanted).out;
    data.WishProductCount.assign(buffer, end);
}
}  // namespace

void WishCanvas::Reflect(Reflector& r) {
    r.Field("SingleWishImage", singleWishImage);
    r.Field("CashSprite", cashSprite);
    r.Field("DoneSprite", doneSprite);
    r.Field("WishLists", wishLists);
}

void WishCanvas::LateUpdate() {
    // Turned for the picture only.
    if (!Graphics::HasRenderer()) return;
    if (Camera* cam = Camera::main()) transform()->SetRotation(cam->transform()->Rotation());
}

void WishCanvas::SetWishList(const WishDictionary& wishes) {
    wishDic = &wishes;
    const int count = static_cast<int>(wishes.Count());
    WishList* layout = Layout(count - 1);
    // An empty list gives index -1 and so no layout. HideAll then sets wishListId to -1, and later
    // UpdateWishCount calls find no slot and do nothing.
    if (!layout || static_cast<int>(layout->wishes.size()) != count) {
        layoutLog.Error("'{}': no wish layout with {} slots (WishLists[{}]); the wishes are not shown",
                        gameObject()->name(), count, count - 1);
        HideAll();
        return;
    }
    layoutLog.Clear();
    // Three products use entry 2; FindSlot reads this index again on each progress update.
    wishListId = count - 1;
    WishData data;
    int i = 0;
    for (const auto& [id, wanted] : wishes) {
        const CollectableObjectData* item = CollectableObjectService::GetCollectableObjectData(id);
        data.WishSprite = item ? item->Icon : std::string();
        data.WishCollectableId = id;
        FormatProgress(data, 0, wanted);
        if (Wish* slot = layout->wishes[static_cast<std::size_t>(i)].Get()) slot->SetWish(data);
        ++i;
    }
    if (GameObject* single = HolderOf(singleWishImage.Get())) single->SetActive(false);
    HideLayouts();
    layout->gameObject()->SetActive(true);
}

void WishCanvas::UpdateWishCount(int collectableId, int missing) {
    Wish* slot = FindSlot(collectableId);
    if (!slot) return;
    // A fulfilled wish needs no quantity, so this comes before the lookup in the list.
    if (missing == 0) {
        slot->SetTickImage(true);
        return;
    }
    const int* wanted = wishDic ? wishDic->Find(collectableId) : nullptr;
    if (!wanted) return;
    char buffer[24];
    // With 3 wanted and 1 missing this gives "2/3".
    const auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "{}/{}", *wanted - missing, *wanted).out;
    slot->SetCountText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void WishCanvas::SetCashWish() {
    ShowSingle(cashSprite);
}

void WishCanvas::SetDoneWish() {
    ShowSingle(doneSprite);
}

void WishCanvas::HideAll() {
    HideLayouts();
    if (GameObject* single = HolderOf(singleWishImage.Get())) single->SetActive(false);
    wishListId = -1;
}

bool WishCanvas::IsSingleWishShown() const {
    GameObject* single = HolderOf(singleWishImage.Get());
    return single && single->activeSelf();
}

const std::string& WishCanvas::SingleWishSprite() const {
    // Static, because the method returns a reference and needs a string that outlives the call.
    static const std::string none;
    Image* image = singleWishImage.Get();
    return image ? image->sprite() : none;
}

WishList* WishCanvas::Layout(int index) const {
    if (index < 0 || index >= static_cast<int>(wishLists.size())) return nullptr;
    return wishLists[static_cast<std::size_t>(index)].Get();
}

void WishCanvas::ShowSingle(const std::string& sprite) {
    HideLayouts();
    Image* image = singleWishImage.Get();
    if (!image) return;
    // An empty name keeps whatever sprite the image already has; the icon is shown either way.
    if (!sprite.empty()) image->SetSprite(sprite);
    if (GameObject* single = HolderOf(image)) single->SetActive(true);
}

void WishCanvas::HideLayouts() {
    for (const Ref<WishList>& layout : wishLists)
        if (WishList* l = layout.Get()) l->gameObject()->SetActive(false);
}

Wish* WishCanvas::FindSlot(int collectableId) const {
    WishList* layout = Layout(wishListId);
    if (!layout) return nullptr;
    for (const Ref<Wish>& w : layout->wishes)
        if (Wish* slot = w.Get(); slot && slot->CollectableObjectId == collectableId) return slot;
    return nullptr;
}

}  // namespace tt
