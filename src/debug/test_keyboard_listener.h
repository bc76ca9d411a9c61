// TestKeyboardListener: the desktop test build's cheat keys. Each frame the
// first pressed key of W, S, C, X, L, D, T acts (time scale up and down, ten
// bales, a ticket, level up, drop all, open every tile); Y, apart from that
// chain, finishes the tutorial and reloads the level. It survives scene
// loads, and only one lives: a second copy removes itself. Made by the front
// end only in debug builds or with --cheats; frame phase (Update).
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class TestKeyboardListener : public Component {
public:
    TT_COMPONENT(TestKeyboardListener)
    void Awake() override;
    void Start() override;
    void Update() override;

    // The live listener, or null.
    static TestKeyboardListener* Instance();
};

}  // namespace tt
