#include "debug/show_panel_test.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"

namespace tt {

TT_REGISTER_COMPONENT(ShowPanelTest)

void ShowPanelTest::Reflect(Reflector& r) {
    r.Field("popupType", popupType);
}

// Awake runs once per component, so the handler is attached once however
// often the object is switched off and on.
void ShowPanelTest::Awake() {
    testButton = gameObject()->GetComponent<Button>();
    Button* button = testButton.Get();
    if (!button) {
        Log::Error("ShowPanelTest on '{}': no Button on its object", gameObject()->name());
        return;
    }
    Ref<ShowPanelTest> self(this);
    button->OnClick.Subscribe(this, [self] {
        if (ShowPanelTest* test = self.Get()) test->OnTestButtonClicked();
    });
}

void ShowPanelTest::OnTestButtonClicked() {
    ++clicks;
    Log::Info("ShowPanelTest: the {} test button was clicked", EnumName(popupType));
}

}  // namespace tt
