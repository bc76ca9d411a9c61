// DebugOptions: the cheat actions of the debug tools, on the live game state:
// the three of the on-device debug panel (Increase100Coin, ResetCoin, LevelUp)
// and the ones the keyboard listener adds (time scale, bales, a ticket, drop
// all, open every tile, finish the tutorial). One shared instance (Current),
// which raises PropertyChanged with the name of what an action changed.
// Present only in debug builds or with --cheats; main thread, any phase.
#pragma once
#include <string>

#include "engine/event.h"

namespace tt {

class DebugOptions {
public:
    static constexpr int STOLEN_COINS = 100000;
    static constexpr float TIME_SCALE_STEP = 0.5f;
    static constexpr int CHEAT_BALES = 10;
    static constexpr float CHEAT_CARRY_SECONDS = 0.001f;

    static DebugOptions& Current();
    Event<const std::string&> PropertyChanged;

    // ---- the debug panel's page ----
    void Increase100Coin();
    // Every bale on her back goes back to its pool, then the loose rest of the balance is taken.
    void ResetCoin();
    void LevelUp();

    // ---- the keyboard's extras ----
    // The time scale moves by delta and never goes below 0; answers the new scale.
    float ChangeTimeScale(float delta);
    // CHEAT_BALES bales onto her back: what fits rides there, the rest is paid as loose coins.
    // Answers the bales that went onto her back.
    int GiveBales();
    // One ticket into her hands if they have room; false otherwise.
    bool GiveSupplyItem();
    // Everything she carries goes back to its pools (the bales' coins with them).
    void DropAll();
    // Every tile not yet bought opens at once, without animation; answers how many.
    int OpenAllExpansions();
    // Every step with a step object completed, the tutorial stopped, the level reloaded.
    void CompleteTutorial();
};

}  // namespace tt
