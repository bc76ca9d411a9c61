// Panel preview: the --show-panel tool mode. Once the floor has loaded it
// shows one HR panel as its desk would - the hire panel with the shop's
// workers, or the staff-upgrade panel with the atelier's upgrades - so a
// screenshot can show it. Window only; called from the desktop loop.
#pragma once
#include <string_view>

namespace tt::app {

// The frame the panel is shown at: the floor and its staff are up by then.
inline constexpr long PANEL_PREVIEW_FRAME = 45;

// "hire" or "upgrade"; false (and a log line) for anything else.
bool ShowPanelPreview(std::string_view which);

}  // namespace tt::app
