/*
 * Checks the pool configuration and builds the paths that its elements and error lines use. The
 * registered check parses the file, then goes through the elements in authored order, applying
 * ElementProblem before trying the blueprint file. It stops at the first problem, so one run
 * reports one error.
 */
#include "core/pool_collection.h"

#include <fmt/format.h>

#include "engine/json_reader.h"
#include "engine/resources.h"

namespace tt {

namespace {

// The record as the loader reads it, then the pool rules, then every blueprint's file.
bool CheckPoolCollection(std::string_view path, std::string& error) {
    Json doc;
    JsonParseError parseError;
    if (!Resources::ReadJsonFile(path, doc, parseError)) {
        error = parseError.WithPath();
        return false;
    }
    PoolCollection collection;
    JsonReader reader(doc);
    if (!reader.Read(collection)) {
        error = reader.Summary();
        return false;
    }
    for (std::size_t g = 0; g < collection.List.size(); ++g) {
        const PoolGroup& group = collection.List[g];
        for (std::size_t e = 0; e < group.PoolElements.size(); ++e) {
            // The rules come first, so an element without a Path is reported as such and no file
            // is tried for it.
            error = collection.ElementProblem(g, e);
            if (!error.empty()) return false;
            const std::string blueprint = PoolCollection::AbsolutePath(group, group.PoolElements[e]);
            Json bp;
            std::string why;
            // A file can parse and still hold something other than an object, such as an array;
            // why is then empty and the message supplies its own reason.
            if (!Resources::ReadJsonFile(blueprint, bp, why) || !bp.is_object()) {
                error = fmt::format("{}.Path: blueprint '{}' cannot be read ({})",
                                    PoolCollection::ElementJsonPath(g, e), blueprint,
                                    why.empty() ? "not a JSON object" : why);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Registration happens as a side effect of initialising this constant.
[[maybe_unused]] static const bool POOL_COLLECTION_REGISTERED =
    Resources::RegisterAsset(PoolCollection::PATH, &CheckPoolCollection);

std::string PoolCollection::AbsolutePath(const PoolGroup& group, const PoolElement& element) {
    // Without this case an empty folder would put a stray "/" in front of the path.
    if (group.groupPath.empty()) return element.Path;
    return group.groupPath + "/" + element.Path;
}

std::string PoolCollection::ElementJsonPath(std::size_t group, std::size_t element) {
    return fmt::format("$.List[{}].PoolElements[{}]", group, element);
}

// Both indexes must be in range; they are not checked here.
std::string PoolCollection::ElementProblem(std::size_t group, std::size_t element) const {
    const PoolElement& el = List[group].PoolElements[element];
    // Undefined is also the default of Type, so an element that never had its type set is caught
    // here.
    if (el.Type == PoolType::Undefined || el.Type == PoolType::All)
        return fmt::format("{}.Type: {} is not a pool type", ElementJsonPath(group, element),
                           EnumName(el.Type));
    if (el.Path.empty()) return fmt::format("{}.Path: no blueprint named", ElementJsonPath(group, element));
    for (std::size_t g = 0; g <= group; ++g) {
        const auto& elements = List[g].PoolElements;
        // Only earlier elements are compared, so the first user of a type passes and the repeat is
        // reported. For element 2 of group 1, that means all of group 0, then elements 0 and 1 of
        // group 1.
        const std::size_t end = g == group ? element : elements.size();
        for (std::size_t e = 0; e < end; ++e)
            if (elements[e].Type == el.Type)
                return fmt::format("{}.Type: pool type {} is already filled by {}",
                                   ElementJsonPath(group, element), EnumName(el.Type), ElementJsonPath(g, e));
    }
    return "";
}

}  // namespace tt
