// FrenzyCollection: the authored frenzies ("Configurations/FrenzyCollection"):
// for each kind an element for every floor (ActiveLevel -1) and, where a floor
// rushes other workers, one of its own (its ActiveLevel). Index names what is
// wrong (a missing kind, a kind repeated for the same floor); ForLevel picks
// the element a floor plays. The content checker reports the same faults.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "frenzy/frenzy_element.h"

namespace tt {

struct FrenzyCollection {
    static constexpr const char* PATH = "Configurations/FrenzyCollection";
    std::vector<FrenzyElement> FrenzyElements;
    void Reflect(Reflector& r) { r.Field("FrenzyElements", FrenzyElements); }

    // Every kind once: a repeated kind keeps its first element, a missing kind
    // has no entry. problems gets one line per fault (empty when sound).
    // The table answers each kind's element for every floor (or its first).
    std::map<FrenzyType, const FrenzyElement*> Index(std::vector<std::string>& problems) const;
    // The element of that kind the floor plays: its own, else the one for
    // every floor; null when neither exists. The first of a repeat wins.
    const FrenzyElement* ForLevel(FrenzyType type, int levelId) const;
};

}  // namespace tt
