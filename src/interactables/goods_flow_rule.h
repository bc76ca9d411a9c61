// GoodsFlowRule: the content checker's rule that goods never strand a
// character. For every product a station hands to a kind of character (a
// container's getters), some station on the same floor must take that
// product from that kind again: a container whose fillers include it and
// whose fill takes that item, or a till its fillers pay at. Money is spent
// through payments, not stocked, so it needs no taker. Registered with the
// ContentChecker at start-up; runs only there, never during play.
#pragma once
#include <span>
#include <string>

#include "engine/content_checker.h"

namespace tt {

class ContainerInteractable;

class GoodsFlowRule {
public:
    // The scene rule: every container of the built floor, locked ones included.
    static void CheckScene(const std::string& file, const World& world, ContentReport& report);
    // The same over a given set of stations (one floor's).
    static void Check(const std::string& file, std::span<ContainerInteractable* const> stations,
                      ContentReport& report);
};

}  // namespace tt
