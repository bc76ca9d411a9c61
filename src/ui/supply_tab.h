// SupplyTab: one row of the supply panel - a colour of fabric rolls with its
// stock, its capacity and the price of one fill, and the button that buys
// it. The fill takes the price through the player's one money path (bales
// from her back first) and is refused, costing nothing, when the colour is
// full. The panel initialises every row when it shows and detaches them when
// it hides. A child of the supply panel; main thread.
#pragma once
#include <cstdint>

#include "core/currency_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/reflector.h"

namespace tt {

class Button;
class Image;
class Text;
class Transform;

class SupplyTab : public Component {
public:
    TT_COMPONENT(SupplyTab)
    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    // ---- authored ----
    tt::SupplyType supplyType = tt::SupplyType::RedRoll;
    Ref<Image> supplyImage;
    Ref<Text> nameText;
    Ref<Button> fillButton;
    Ref<Text> quantityText;
    Ref<Text> costText;

    // Shows that colour and follows its stock until Detach; a second Init
    // replaces the first subscription.
    void Init(tt::SupplyType type);
    // Stops following the stock (everything Init subscribed).
    void Detach();
    void Refresh();
    // Buys one fill of the row's colour; true when it was filled.
    bool Fill();

    tt::SupplyType SupplyType() const { return supplyType; }
    Transform* ButtonTr() const;
    bool IsAttached() const { return changedSubscription != 0 || anySubscription != 0; }

private:
    std::uint32_t changedSubscription = 0;
    std::uint32_t anySubscription = 0;
    tt::SupplyType subscribedType = tt::SupplyType::RedRoll;
    std::uint32_t clickSubscription = 0;
};

}  // namespace tt
