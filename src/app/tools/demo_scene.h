// A small store built in code for `--demo` (instead of the game): floor,
// shelves of shirts, a clothes rack, the till, a sewing station and a few
// walking figures; the renderer benchmark's load. Called once, before the
// first frame.
#pragma once

namespace tt {
class World;
}

namespace tt::app {

// minimumRenderers > 0 adds rows of stock until the scene has that many
// MeshRenderers (the benchmark's load).
void BuildDemoScene(World& world, int minimumRenderers = 0);

}  // namespace tt::app
