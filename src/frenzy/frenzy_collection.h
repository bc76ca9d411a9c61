// FrenzyCollection: the authored frenzies ("Configurations/FrenzyCollection"),
// one per frenzy kind. The collection is global: a customer frenzy is offered
// on every floor, a tailor frenzy on its ActiveLevel (or every floor). Index
// builds the per-kind table the manager reads and names what is wrong with it
// (a missing kind, a repeated kind); the content checker reports the same.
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
    std::map<FrenzyType, const FrenzyElement*> Index(std::vector<std::string>& problems) const;
};

}  // namespace tt
