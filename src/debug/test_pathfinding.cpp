/*
 * Looks up the PathFollower on its own object as it wakes and logs an error when there is none.
 */
#include "debug/test_pathfinding.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/path_follower.h"

namespace tt {

TT_REGISTER_COMPONENT(TestPathfinding)

void TestPathfinding::Awake() {
    agent = gameObject()->GetComponent<PathFollower>();
    if (!agent) Log::Error("TestPathfinding on '{}': no PathFollower on its object", gameObject()->name());
}

}  // namespace tt
