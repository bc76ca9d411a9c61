// threadtill: the game's executable. Parses the command line and starts the
// desktop window, or the headless loop for tests and simulations.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app_events.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/world.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: threadtill [options]\n"
                 "  --headless          run without a window\n"
                 "  --frames N          run N frames, then quit\n"
                 "  --help              show this help\n");
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end || frames < 0) {
                std::fprintf(stderr, "threadtill: --frames needs a number\n");
                PrintUsage(stderr);
                return 2;
            }
        } else {
            std::fprintf(stderr, "threadtill: unknown option '%s'\n", a.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    (void)headless;
    tt::World world;
    tt::Loop::RunFrames(world, frames < 0 ? 600 : static_cast<int>(frames));
    world.App().DeliverNow(tt::AppEventKind::Quit);
    return 0;
}
