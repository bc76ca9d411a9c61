// ContentChecker: loads every JSON file below a Resources folder the way the
// game would and lists what is broken, each with file, JSON path and reason.
// Scenes and blueprints are built (and activated) in a throwaway World;
// configuration assets are read with their registered record type
// (TT_REGISTER_ASSET), or parsed as JSON when none is registered. Used by
// tools/content-check and the tests; never during play.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/blueprint_builder.h"

namespace tt {

struct ContentReport {
    int files = 0;
    std::vector<ContentProblem> problems;
};

class ContentChecker {
public:
    // resourcesDir is an asset root's "Resources" folder; the asset root and the
    // resource cache are restored afterwards.
    static ContentReport CheckAll(const std::string& resourcesDir);
    // One file by resource path ("Scenes/Empty"), against the current asset root.
    static void CheckFile(std::string_view resourcePath, ContentReport& report);
};

}  // namespace tt
