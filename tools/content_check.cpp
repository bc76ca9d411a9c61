// content-check: loads every scene, blueprint and configuration asset below a
// Resources folder and prints each broken reference as "file: JSON path:
// reason". Exit status 0 when everything loads, 1 otherwise.
//   content_check [RESOURCES_DIR]     (default: the build's assets/Resources)
#include <cstdio>
#include <string>

#include "engine/content_checker.h"
#include "engine/log.h"

#ifndef TT_ASSET_DIR
#define TT_ASSET_DIR "assets"
#endif

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::fprintf(stderr, "usage: content_check [RESOURCES_DIR]\n");
        return 2;
    }
    std::string dir = argc == 2 ? argv[1] : std::string(TT_ASSET_DIR) + "/Resources";
    tt::Log::SetMuted(true);
    tt::ContentReport report = tt::ContentChecker::CheckAll(dir);
    for (const tt::ContentProblem& p : report.problems) std::printf("%s\n", p.Line().c_str());
    std::printf("content-check: %d file(s), %zu problem(s)\n", report.files, report.problems.size());
    return report.problems.empty() ? 0 : 1;
}
