// ContentChecker: loads every JSON file below a Resources folder the way the
// game would and lists what is broken, each with file, JSON path and reason.
// Scenes and blueprints are built (and activated) in a throwaway World;
// configuration assets are read with the record type registered for their
// path or folder (see Resources), or parsed as JSON when none is registered.
// Rules that need the game's own knowledge (TT_REGISTER_SCENE_RULE) then read
// each built scene. Used by tools/content-check and the tests; never during play.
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

class World;

class ContentChecker {
public:
    // A check over a scene once it is built and activated: its objects are
    // the World's, problems name the scene's file. The engine knows nothing
    // of what the rules check; the game registers them.
    using SceneRule = void (*)(const std::string& file, const World& world, ContentReport& report);
    // True, so a static can register a rule (see TT_REGISTER_SCENE_RULE).
    static bool AddSceneRule(SceneRule rule);

    // resourcesDir is an asset root's "Resources" folder; the asset root and the
    // resource cache are restored afterwards.
    static ContentReport CheckAll(const std::string& resourcesDir);
    // One file by resource path ("Scenes/Empty"), against the current asset root.
    static void CheckFile(std::string_view resourcePath, ContentReport& report);
};

}  // namespace tt

// Registers fn (a ContentChecker::SceneRule) once per program, from any game source file.
#define TT_REGISTER_SCENE_RULE(fn) \
    static const bool tt_scene_rule_registered_##fn [[maybe_unused]] = ::tt::ContentChecker::AddSceneRule(&fn)
