// PoolCollection: the configuration asset ("Configurations/PoolCollection")
// that says which blueprint fills each pool and how many instances are made
// up front. Read once by PoolingSystem when the pools are filled; the content
// checker also checks that each pool type occurs once and that every
// blueprint exists. Plain data; load time only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/pool_type.h"
#include "engine/reflector.h"

namespace tt {

class Blueprint;

// What every pool does when a request finds it empty (one setting for all pools).
enum class PoolExtendMethod : std::int32_t {
    Extend = 0,  // make one more instance
    Loop = 1,    // taken objects stay queued, so requests cycle through the same instances
    Block = 2,   // never grow: the request fails
};
TT_ENUM_NAMES(PoolExtendMethod, TT_ENUM_ENTRY(PoolExtendMethod, Extend),
              TT_ENUM_ENTRY(PoolExtendMethod, Loop), TT_ENUM_ENTRY(PoolExtendMethod, Block));

struct PoolElement {
    PoolType Type = PoolType::Undefined;
    std::string Path;  // blueprint name inside the group's folder
    int Count = 0;     // instances made at fill time; 0 or less: the collection's DefaultCount
    // Not authored: set when the pools are filled.
    std::string absolutePath;  // groupPath + "/" + Path
    const Blueprint* poolObject = nullptr;

    void Reflect(Reflector& r) {
        r.Field("Type", Type);
        r.Field("Path", Path);
        r.Field("Count", Count);
    }
};

struct PoolGroup {
    std::string groupName;  // a label for people
    std::string groupPath;  // resource folder of the group's blueprints
    std::vector<PoolElement> PoolElements;

    void Reflect(Reflector& r) {
        r.Field("groupName", groupName);
        r.Field("groupPath", groupPath);
        r.Field("PoolElements", PoolElements);
    }
};

struct PoolCollection {
    static constexpr const char* PATH = "Configurations/PoolCollection";

    std::vector<PoolGroup> List;
    int DefaultCount = 8;
    PoolExtendMethod ExtendMethod = PoolExtendMethod::Extend;

    void Reflect(Reflector& r) {
        r.Field("List", List);
        r.Field("DefaultCount", DefaultCount);
        r.Field("ExtendMethod", ExtendMethod);
    }

    // groupPath + "/" + Path (just Path when the group has no folder).
    static std::string AbsolutePath(const PoolGroup& group, const PoolElement& element);
    // JSON path of an element ("$.List[1].PoolElements[0]") for error lines.
    static std::string ElementJsonPath(std::size_t group, std::size_t element);
    // Number of instances made for an element at fill time.
    int CountOf(const PoolElement& element) const { return element.Count > 0 ? element.Count : DefaultCount; }

    // "" when the element can fill a pool, else "<JSON path>: <reason>": a
    // pool type given by an earlier element too (the later one is the broken
    // one), Undefined or All as a pool type, or no Path. Whether the blueprint
    // exists is for the loader and the content checker, which read files.
    std::string ElementProblem(std::size_t group, std::size_t element) const;
};

}  // namespace tt
