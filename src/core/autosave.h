// Autosave: keeps a crash from costing more than a minute of play. It writes
// the saved game through the same gated, atomic write as focus loss and quit
// after every completed purchase and every INTERVAL seconds of play (game
// time, so the headless loop's simulated minutes count). Nothing is written
// before the tutorial's write gate opens. Persistent manager from the
// start-up scene; main thread.
#pragma once
#include "core/singleton.h"
#include "engine/routine.h"

namespace tt {

class Autosave : public Singleton<Autosave> {
public:
    TT_SINGLETON(Autosave)
    static constexpr float INTERVAL = 60.0f;

    // Every purchase raises this once, after the price is taken in full and
    // the purchase is recorded (tiles, upgrades, hires, supplies).
    static void PurchaseCompleted();

    void OnEnable() override;

private:
    static Routine Loop(Ref<Autosave> self);
    Coroutine loop;
};

}  // namespace tt
