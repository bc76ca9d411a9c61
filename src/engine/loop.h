// The frame. This is the only place that decides the order in which the
// engine and the game run each frame:
//   1. app events (focus, pause, quit) and input: pointer events go to the UI
//      event system, key states become readable;
//   2. fixed steps: 0.02 s of scaled time each, as many as are due (at most
//      maximumDeltaTime worth); each step runs physics triggers, then every
//      FixedUpdate (character brains run here);
//   3. Update of every enabled component, in creation order;
//   4. timed routines that are due (seconds, frames, conditions);
//   5. tweens (scaled and unscaled);
//   6. LateUpdate;
//   7. end-of-frame routines, deferred destruction, a pending scene switch.
// Start runs before the first FixedUpdate or Update a component gets.
#pragma once

namespace tt {

class World;

class Loop {
public:
    // One frame that lasted unscaledDeltaSeconds of real time.
    static void Frame(World& world, float unscaledDeltaSeconds);
    // Headless driver: frames of a fixed real-time step (default 1/60 s).
    static void RunFrames(World& world, int frames, float stepSeconds = 1.0f / 60.0f);
    // Runs frames until the scaled clock has advanced by seconds.
    static void RunSeconds(World& world, float seconds, float stepSeconds = 1.0f / 60.0f);
};

}  // namespace tt
