// WishCanvas: the bubble over a customer's head. It shows the wish list
// (one authored layout per list length, entry n - 1 for n products), each
// wish's progress ("2/3", a tick once fulfilled), then a cash icon while she
// heads for the till and a done icon once she has paid. Turns to the camera
// every frame the scene is drawn. Component on a world canvas in the customer's children; the
// brain sets it from its fixed step and station callbacks.
#pragma once
#include <string>
#include <vector>

#include "ai/wish_dictionary.h"
#include "ai/wish_list.h"
#include "engine/log_once.h"

namespace tt {

class Camera;
class Image;

class WishCanvas : public Component {
public:
    TT_COMPONENT(WishCanvas)
    void Reflect(Reflector& r) override;
    void LateUpdate() override;

    // Keeps a reference to wishes (the brain's own list) and shows it in the
    // layout of its length; a list no layout fits is reported once and not shown.
    void SetWishList(const WishDictionary& wishes);
    // missing 0 ticks the product off; otherwise "(wanted - missing)/wanted".
    void UpdateWishCount(int collectableId, int missing);
    void SetCashWish();
    void SetDoneWish();
    // Nothing shown (a customer fresh from the pool).
    void HideAll();

    // The layout in use (-1 none) and the single icon's sprite, for tests and tools.
    int WishListId() const { return wishListId; }
    bool IsSingleWishShown() const;
    const std::string& SingleWishSprite() const;
    WishList* Layout(int index) const;

    // ---- authored ----
    Ref<Image> singleWishImage;
    std::string cashSprite;
    std::string doneSprite;
    std::vector<Ref<WishList>> wishLists;

private:
    void ShowSingle(const std::string& sprite);
    void HideLayouts();
    Wish* FindSlot(int collectableId) const;

    int wishListId = -1;
    const WishDictionary* wishDic = nullptr;
    LogOnce layoutLog;
};

}  // namespace tt
