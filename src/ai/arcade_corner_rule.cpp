// The content check of a floor's arcade machines: an arcade machine is a
// reading table, so on a floor whose customer spawn points bring store
// customers, those customers would sit at it as at a makeup desk and take
// the arcade readers' seats. Arcade machines belong on floors without
// customer spawn points.
#include <fmt/format.h>

#include <vector>

#include "ai/arcade_machine.h"
#include "ai/customer_spawn_point.h"
#include "engine/content_checker.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace tt {

namespace {
void CheckArcadeCorner(const std::string& file, const World& world, ContentReport& report) {
    std::vector<ArcadeMachine*> machines;
    std::vector<CustomerSpawnPoint*> spawns;
    for (GameObject* go : world.AllObjects()) {
        if (!go) continue;
        go->GetComponents<ArcadeMachine>(machines);
        go->GetComponents<CustomerSpawnPoint>(spawns);
    }
    if (machines.empty() || spawns.empty()) return;
    report.problems.push_back(
        {file, "$",
         fmt::format("arcade machine '{}' stands on a floor with customer spawn point '{}': store customers "
                     "would sit at it as at a makeup desk; put arcade machines where customers do not shop",
                     machines.front()->gameObject()->name(), spawns.front()->gameObject()->name())});
}
TT_REGISTER_SCENE_RULE(CheckArcadeCorner);
}  // namespace

}  // namespace tt
