// Trace lines for the smoke tests: the player's position every few frames,
// as "trace: player X Y Z t=SECONDS players=N" (game time; N active objects
// tagged Player, 1 in a sound game) or "trace: no player", on stdout / the console.
#pragma once

namespace tt {
class World;
}

namespace tt::app {
void TracePlayer(World& world, int everyFrames);
}
