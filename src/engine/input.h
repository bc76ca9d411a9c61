// InputState: what the player did since the last frame, filled by the
// platform front end (mouse, touch, keyboard) or by tests, read in frame
// phase 1. Pointer positions are in window pixels with the origin at the
// bottom-left (the UI canvas converts them to its reference resolution).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace tt {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{0, 0};
};

enum class Key : std::uint8_t {
    Unknown = 0,
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Escape,
    Space,
    Enter,
    Q,
    E,
    R,
    F1,
    Tab,
    C,
    X,
    L,
    T,
    Y,
    Count
};

class InputState {
public:
    // Front end side.
    void PushPointer(const PointerEvent& e) { pending.push_back(e); }
    void SetKey(Key k, bool down) {
        auto i = static_cast<std::size_t>(k);
        if (!keys[i] && down) pressedThisFrame[i] = true;
        keys[i] = down;
    }
    void SetScreenSize(int widthPx, int heightPx) {
        screenWidth = widthPx;
        screenHeight = heightPx;
    }

    // Game side.
    bool GetKey(Key k) const { return keys[static_cast<std::size_t>(k)]; }
    bool GetKeyDown(Key k) const { return framePressed[static_cast<std::size_t>(k)]; }
    const std::vector<PointerEvent>& FramePointerEvents() const { return frameEvents; }
    int ScreenWidth() const { return screenWidth; }
    // While cheat keys are live (W and S change the time scale), walking
    // listens to the arrow keys only.
    bool ArrowKeysOnly() const { return arrowKeysOnly; }
    void SetArrowKeysOnly(bool value) { arrowKeysOnly = value; }
    int ScreenHeight() const { return screenHeight; }

    // Start of frame: move what arrived into this frame's view.
    void BeginFrame() {
        frameEvents.clear();
        frameEvents.swap(pending);
        framePressed = pressedThisFrame;
        pressedThisFrame.fill(false);
    }

private:
    std::vector<PointerEvent> pending;
    std::vector<PointerEvent> frameEvents;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pressedThisFrame{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> framePressed{};
    bool arrowKeysOnly = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

}  // namespace tt
