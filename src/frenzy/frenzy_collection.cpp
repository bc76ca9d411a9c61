/*
 * Turns the flat list of authored frenzies into lookups by kind and by floor, and registers a
 * content check that runs the same Index as the game. Index builds the table and collects the
 * faults, using ForLevel to prefer an element meant for every floor. ForLevel scans the list
 * itself, so it also finds floor elements the table leaves out.
 */
#include "frenzy/frenzy_collection.h"

#include <fmt/format.h>

#include "engine/json_reader.h"
#include "engine/resources.h"

namespace tt {

namespace {
// The checker sees a broken collection even though the game plays on with it.
bool CheckFrenzyCollection(std::string_view path, std::string& error) {
    if (!Resources::CheckAsset<FrenzyCollection>(path, error)) return false;
    Json doc;
    if (!Resources::ReadJsonFile(path, doc, error)) return false;
    FrenzyCollection collection;
    JsonReader r(doc);
    if (!r.Read(collection)) return false;
    std::vector<std::string> problems;
    collection.Index(problems);
    if (problems.empty()) return true;
    error = "$.FrenzyElements: ";
    for (std::size_t i = 0; i < problems.size(); ++i) error += (i ? "; " : "") + problems[i];
    return false;
}
}  // namespace

namespace {
[[maybe_unused]] const bool frenzyCollectionRegistered =
    Resources::RegisterAsset(FrenzyCollection::PATH, &CheckFrenzyCollection);
}  // namespace

// The table points into FrenzyElements, so it holds only while this collection lives and its list
// is unchanged.
std::map<FrenzyType, const FrenzyElement*> FrenzyCollection::Index(std::vector<std::string>& problems) const {
    std::map<FrenzyType, const FrenzyElement*> byType;
    for (std::size_t i = 0; i < FrenzyElements.size(); ++i) {
        const FrenzyElement& element = FrenzyElements[i];
        // A repeat means the same kind and the same floor; one kind on floors 2 and 3 is no fault.
        // The break gives a repeated element one line, even if several earlier ones match it.
        for (std::size_t j = 0; j < i; ++j)
            if (FrenzyElements[j].Type == element.Type &&
                FrenzyElements[j].ActiveLevel == element.ActiveLevel) {
                problems.push_back(
                    fmt::format("element {} repeats kind {}; the first is kept", i, EnumName(element.Type)));
                break;
            }
        byType.emplace(element.Type, &element);
    }
    // The first pass kept whichever element came first. If a kind lists floor 3 and then -1, its
    // entry moves here from the floor 3 element to the -1 one.
    for (auto& [type, element] : byType)
        if (const FrenzyElement* everyFloor = ForLevel(type, FrenzyElement::ANY_LEVEL)) element = everyFloor;
    for (const EnumEntry& entry : EnumTraits<FrenzyType>::Entries())
        if (!byType.contains(static_cast<FrenzyType>(entry.value)))
            problems.push_back(fmt::format("no element of kind {}; it is never offered", entry.name));
    return byType;
}

// A floor's own element ends the search at once, wherever it stands in the list, while the one for
// every floor is only remembered until the end. Asked for ANY_LEVEL itself, it answers the general
// element or null, which Index relies on.
const FrenzyElement* FrenzyCollection::ForLevel(FrenzyType type, int levelId) const {
    const FrenzyElement* everyFloor = nullptr;
    for (const FrenzyElement& element : FrenzyElements) {
        if (element.Type != type) continue;
        if (element.ActiveLevel == levelId) return &element;
        if (!everyFloor && element.ActiveLevel == FrenzyElement::ANY_LEVEL) everyFloor = &element;
    }
    return everyFloor;
}

}  // namespace tt
