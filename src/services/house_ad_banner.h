// HouseAdBanner: our own banner, a slim strip along the bottom of the screen
// ("UI/HouseAdBanner") in the band the gameplay screen keeps free below the
// joystick. It shows one promotion's icon and title. Built once by
// HouseAdMediator under the panel canvas, beneath every panel; main thread.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class Image;
class Text;
struct HousePromotion;

class HouseAdBanner : public Component {
public:
    TT_COMPONENT(HouseAdBanner)
    // The height of the strip on the 1080 x 1920 reference canvas.
    static constexpr float HEIGHT = 130.0f;
    void Reflect(Reflector& r) override;
    void Show(const HousePromotion& promotion);
    void Hide();
    bool IsShowing() const;

private:
    Ref<Text> title;
    Ref<Image> icon;
};

}  // namespace tt
