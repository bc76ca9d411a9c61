// ShowPanelTest: a throw-away button hook of the debug test scene. It takes
// the Button on its own object as it wakes and attaches its test handler to
// the click; the handler only notes the click (one line naming popupType)
// and changes nothing. Lives on a test scene's UI object; the click arrives
// in frame phase 1.
#pragma once
#include "core/ui_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "engine/reflector.h"

namespace tt {

class Button;

class ShowPanelTest : public Component {
public:
    TT_COMPONENT(ShowPanelTest)
    void Reflect(Reflector& r) override;
    void Awake() override;

    void OnTestButtonClicked();
    int Clicks() const { return clicks; }

    PopupType popupType = PopupType::GamePlayPanel;
    Ref<Button> testButton;

private:
    int clicks = 0;
};

}  // namespace tt
