// WalkableRule: the content checker's rule for where characters go on a
// floor: every waypoint, spawn point, exit and wait slot, and the arcade
// readers' spawners and seats, lie on the floor's walkable surface (a point
// off it sends a character round the outside of the store, or nowhere), and
// the walkable surface keeps within the floor's side and back walls - only
// the street before the entrance lies beyond them. Registered with the ContentChecker at start-up; runs only
// there.
#pragma once
#include <string>

#include "engine/content_checker.h"

namespace tt {

class WalkableRule {
public:
    // How far from a walkable cell a destination may stand (the grid's rounding).
    static constexpr float TOLERANCE_METERS = 0.3f;
    static void CheckScene(const std::string& file, World& world, ContentReport& report);
};

}  // namespace tt
