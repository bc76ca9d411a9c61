/*
 * Keeps a map from type name to maker function; registration fills it and Make looks a name up and
 * calls its maker.
 */
#include "engine/component_factory.h"

#include <algorithm>
#include <map>

#include "engine/component.h"

namespace tt {

namespace {
// Built on first call, so registrations run by other files' static initialisers find a constructed
// map in whatever order they run.
std::map<std::string, ComponentFactory::Maker, std::less<>>& Registry() {
    static std::map<std::string, ComponentFactory::Maker, std::less<>> r;
    return r;
}
}  // namespace

// The first maker for a name stays; a duplicate changes nothing and returns false.
bool ComponentFactory::Register(const char* typeName, Maker maker) {
    return Registry().emplace(typeName, maker).second;
}

std::unique_ptr<Component> ComponentFactory::Make(std::string_view typeName) {
    auto it = Registry().find(typeName);
    return it == Registry().end() ? nullptr : it->second();
}

bool ComponentFactory::Has(std::string_view typeName) {
    return Registry().count(typeName) != 0;
}

std::vector<std::string> ComponentFactory::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

}  // namespace tt
