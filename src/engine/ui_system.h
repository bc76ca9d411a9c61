// UiSystem: canvases and the pointer event system. Placeholder until the UI toolkit lands.
#pragma once

namespace tt {

class InputState;

class UiSystem {
public:
    void DispatchInput(InputState&) {}
};

}  // namespace tt
