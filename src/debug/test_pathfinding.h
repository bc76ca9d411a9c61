// TestPathfinding: a throw-away marker of the debug test scene that holds the
// path follower of its own object, taken as it wakes, for a tester to steer
// from a debugger or a test; it does nothing by itself. Lives on a test
// scene's object; main thread.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class PathFollower;

class TestPathfinding : public Component {
public:
    TT_COMPONENT(TestPathfinding)
    void Awake() override;

    Ref<PathFollower> agent;
};

}  // namespace tt
