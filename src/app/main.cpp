// threadtill: the game's executable. Parses the command line and hands over
// to the desktop window or to the headless loop.
#include <cstdio>
#include <string>

#include "app/headless_app.h"
#include "app/options.h"

#ifdef TT_WEB
#include "app/web_app.h"
#elif defined(TT_HAVE_RENDER)
#include "app/desktop_app.h"
#endif

int main(int argc, char** argv) {
    tt::app::Options options;
    std::string error;
    if (!tt::app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "threadtill: %s\n", error.c_str());
        tt::app::PrintUsage(stderr);
        return 2;
    }
    if (options.help) {
        tt::app::PrintUsage(stdout);
        return 0;
    }
#ifdef TT_WEB
    return tt::app::RunWeb(options);
#elif defined(TT_HAVE_RENDER)
    if (!options.headless) return tt::app::RunDesktop(options);
#else
    if (options.hasWindowProbe) return 1;
#endif
    return tt::app::RunHeadless(options);
}
