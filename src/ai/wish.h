// Wish: one product slot of a wish bubble - the product's icon, a tick shown
// once the wish is fulfilled, and the progress text. Component inside a
// customer's WishCanvas layouts; set by WishCanvas from the brain's fixed
// step and station callbacks.
#pragma once
#include <string_view>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class Image;
class Text;
struct WishData;

class Wish : public Component {
public:
    TT_COMPONENT(Wish)
    void Reflect(Reflector& r) override;

    // Hides the tick, then shows the product's icon and progress text.
    void SetWish(const WishData& data);
    // Shows the tick instead of the progress text, or the reverse.
    void SetTickImage(bool done);
    void SetCountText(std::string_view text);

    Ref<Image> wishImage;
    Ref<Image> tickImage;
    Ref<Text> wishCountText;
    int CollectableObjectId = -1;
};

}  // namespace tt
