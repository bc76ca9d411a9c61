// TipBoxInteractable: a tip jar by the till that opens the tip-box panel (an
// advertised reward with its own cool-down). Lives on a station object of the
// level; main thread.
#pragma once
#include <string>

#include "engine/component_factory.h"
#include "interactables/panel_interactable.h"

namespace tt {

class TipBoxInteractable : public PanelInteractable {
public:
    TT_COMPONENT(TipBoxInteractable)
    TipBoxInteractable();
    void Reflect(Reflector& r) override;

    // ---- authored ----
    std::string fillBarIcon;  // sprite over the fill bar; the station record's icon when empty

    const std::string& GetIcon() const override;
    void OpenPanel(IInteractor* interactor) override;
};

}  // namespace tt
