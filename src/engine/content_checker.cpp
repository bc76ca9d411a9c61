/*
 * Checks content by really loading it and gathers what goes wrong into one ContentReport. CheckAll
 * lists the JSON files below the folder, points the global asset root at its parent and hands each
 * path to CheckFile, which picks a check by path: scene, registered asset check, plain parse or
 * blueprint. Scenes and blueprints are built in a temporary World, where errors that components
 * log are picked up from the shared log. Problems are appended, so one broken file does not stop
 * the rest.
 */
#include "engine/content_checker.h"

#include <algorithm>
#include <filesystem>

#include "engine/blueprint.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace tt {

namespace fs = std::filesystem;

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Error lines logged since mark, as problems of file (what a component's own checks said).
void TakeLoggedErrors(std::size_t mark, const std::string& file, std::string_view when,
                      ContentReport& report) {
    // The min keeps the loop in range should the log hold fewer lines now than when mark was
    // taken.
    const auto& lines = Log::Lines();
    for (std::size_t i = std::min(mark, lines.size()); i < lines.size(); ++i)
        if (lines[i].level == LogLevel::Error)
            report.problems.push_back({file, "$", std::string(when).append(lines[i].text)});
}

std::vector<ContentChecker::SceneRule>& SceneRules() {
    static std::vector<ContentChecker::SceneRule> rules;
    return rules;
}

// Plans first, then creates and activates; scene rules run last because they read the finished
// World.
void BuildInThrowawayWorld(const Blueprint& bp, bool scene, ContentReport& report) {
    World world;
    BlueprintBuilder builder;
    bool ok = scene ? builder.PlanScene(bp) : builder.PlanObject(bp);
    // Copied before the ok test, so the problems of a failed plan are reported too.
    for (const ContentProblem& p : builder.Problems()) report.problems.push_back(p);
    if (!ok) return;
    // Taken after planning, so only errors logged by Create and Activate count as building errors.
    std::size_t mark = Log::Lines().size();
    builder.Create(nullptr);
    builder.Activate();
    TakeLoggedErrors(mark, bp.FileName(), "while building: ", report);
    if (!scene) return;
    for (ContentChecker::SceneRule rule : SceneRules()) rule(bp.FileName(), world, report);
}

}  // namespace

bool ContentChecker::AddSceneRule(SceneRule rule) {
    if (!rule) return false;
    std::vector<SceneRule>& rules = SceneRules();
    // Adding the same function twice keeps one entry, so its problems are not reported twice.
    if (std::find(rules.begin(), rules.end(), rule) == rules.end()) rules.push_back(rule);
    return true;
}

void ContentChecker::CheckFile(std::string_view path, ContentReport& report) {
    ++report.files;
    const std::string file = Resources::FileNameOf(path);
    Json doc;
    JsonParseError parseError;
    if (!Resources::ReadJsonFile(path, doc, parseError)) {
        report.problems.push_back({file, parseError.path, parseError.reason});
        return;
    }
    std::string error;
    if (StartsWith(path, "Scenes/")) {
        Blueprint scene(std::string(path), std::move(doc));
        if (!scene.IsScene()) {
            report.problems.push_back({file, "$", "a scene lists its root objects in an \"objects\" array"});
            return;
        }
        BuildInThrowawayWorld(scene, true, report);
        return;
    }
    // Comes before the Configurations/ test below, which would otherwise return before a
    // registered check could run.
    if (Resources::AssetCheck check = Resources::FindAssetCheck(path)) {
        if (!check(path, error)) {
            // "<JSON path>: <reason>"
            auto colon = error.find(": ");
            // With "$.price: too low" the colon is at 7, giving path "$.price" and, from 9 on,
            // reason "too low". Text without that shape is reported whole against "$"; an empty
            // error has no colon, so error[0] is not reached.
            if (colon == std::string::npos || error[0] != '$')
                report.problems.push_back({file, "$", error});
            else
                report.problems.push_back({file, error.substr(0, colon), error.substr(colon + 2)});
        }
        return;
    }
    if (StartsWith(path, "Configurations/")) return;  // no record type known: parsing is all we can check
    if (!doc.is_object()) {
        report.problems.push_back(
            {file, "$", std::string("a blueprint is an object, got ") + JsonKindName(doc)});
        return;
    }
    Blueprint bp(std::string(path), std::move(doc));
    BuildInThrowawayWorld(bp, false, report);
}

ContentReport ContentChecker::CheckAll(const std::string& resourcesDir) {
    ContentReport report;
    std::error_code ec;
    fs::path dir = fs::path(resourcesDir).lexically_normal();
    // A trailing slash leaves an empty file name: "game/Resources/" becomes "game/Resources", so
    // the name test below works.
    if (dir.filename().empty()) dir = dir.parent_path();
    if (!fs::is_directory(dir, ec) || dir.filename() != "Resources") {
        report.problems.push_back({resourcesDir, "", "not a Resources folder"});
        return report;
    }
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string rel = fs::relative(it->path(), dir).generic_string();
        // Drops the five characters of ".json": "Scenes/Startup.json" becomes the resource path
        // "Scenes/Startup".
        paths.push_back(rel.substr(0, rel.size() - 5));
    }
    // Gives the report a steady order, and the binary_search below needs sorted paths.
    std::sort(paths.begin(), paths.end());

    std::string oldRoot = Resources::AssetRoot();
    // Global state: CheckFile reads against this root, so it is set before the loop and put back
    // at the end.
    Resources::SetAssetRoot(dir.parent_path().string());
    for (const std::string& p : paths) CheckFile(p, report);
    // In the game's own content (it has the start-up scene), the assets the
    // game cannot start without must be there at all.
    if (std::binary_search(paths.begin(), paths.end(), std::string("Scenes/Startup")))
        for (const std::string& file : Resources::RequiredAssetFiles())
            if (!fs::is_regular_file(dir / file, ec))
                report.problems.push_back({file, "$", "missing: the game cannot start without it"});
    Resources::SetAssetRoot(oldRoot);
    return report;
}

}  // namespace tt
