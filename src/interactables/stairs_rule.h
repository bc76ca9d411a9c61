// StairsRule: the content checker's rule for stairs: each leads to a level of
// the level collection whose scene holds the arrival point she would take
// there, names a SeeArea with a collider and loads its
// interaction data, and no arrival point of the player on the same floor
// stands in its range facing its SeeArea (arriving there would send her
// straight back). Registered with the ContentChecker at start-up; runs only
// there, never during play.
#pragma once
#include <span>
#include <string>

#include "engine/content_checker.h"

namespace tt {

class SaleswomanSpawnPoint;
class StairsInteractable;

class StairsRule {
public:
    // The scene rule: every stairs and arrival point of the built floor, locked ones included.
    static void CheckScene(const std::string& file, const World& world, ContentReport& report);
    static void Check(const std::string& file, std::span<StairsInteractable* const> stairs,
                      std::span<SaleswomanSpawnPoint* const> arrivals, ContentReport& report);
};

}  // namespace tt
