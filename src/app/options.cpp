/*
 * Turns the command line into an Options value and holds the help text. ParseOptions walks the
 * arguments once, reading numbers through two strict helpers, and stops at the first mistake with
 * a message for the caller to print. Rules that tie several options together are checked after the
 * walk, so the order of the arguments does not matter to them. CheatsInWindow settles whether
 * debug tools are on in the window, and the test scene depends on its answer.
 */
#include "app/options.h"

#include <cstdlib>
#include <string_view>

#include "services/ad_outcome.h"

namespace tt::app {

// The text is written by hand and not derived from the parser, so a new option or a changed
// default or limit has to be entered here too. The caller picks the stream: main uses stdout for
// --help and stderr after a mistake.
void PrintUsage(std::FILE* out) {
    std::fprintf(
        out,
        "usage: threadtill [options]\n"
        "  --headless              run without a window, audio or GL\n"
        "  --autoplay              let the autopilot play (headless, or in the window as a demo)\n"
        "  --frames N              run N frames, then quit as if the window closed\n"
        "  --minutes M             run M simulated minutes, then quit\n"
        "  --report FILE.json      write the autoplay tallies and a per-minute series (headless)\n"
        "  --seed S                random seed (default 1)\n"
        "  --save-dir DIR          where the saved game lives\n"
        "  --assets DIR            asset folder (default: the build's)\n"
        "  --screenshot FILE.png   render --frames N frames and save the last one\n"
        "  --benchmark-frames N    time N frames and print update/render figures\n"
        "  --crowd N               add N wandering shoppers to the first floor (benchmarks)\n"
        "  --no-analytics          record no analytics (analytics.jsonl stays untouched)\n"
        "  --ad-outcome O          how our own rewarded ads end: finished, skipped, failed or random\n"
        "                          (default: watched to the end unless closed early)\n"
        "  --size WxH              window size in pixels (default 540x960)\n"
        "  --trace                 print the player's position every second\n"
        "  --demo                  show the built-in demo store instead of the game\n"
        "  --ui-test               show the UI showcase over the scene\n"
        "  --show-panel hire|upgrade  show an HR desk's panel once the floor is up\n"
        "  --paint-check           paint a spot on a plane and check the picture shows it\n"
        "  --cheats                debug keys and the debug panel (always on in debug builds);\n"
        "                          walking then uses the arrow keys only:\n"
        "                            W / S  time scale +0.5 / -0.5 (never below 0)\n"
        "                            C      ten money bales onto her back (what does not fit: loose coins)\n"
        "                            X      one ticket into her hands, if they have room\n"
        "                            L      level up (back to the first floor after the last) and load it\n"
        "                            D      drop everything she carries\n"
        "                            T      open every expansion tile not yet bought\n"
        "                            Y      complete the tutorial and reload the level\n"
        "  --test-scene            the debug test scene instead of the game (window; needs --cheats in a\n"
        "                          release build): W / A / S / D walk its test character, and its test\n"
        "                          button logs a line when clicked\n"
        "  --help                  show this help\n");
}

namespace {
// Accepts a number only if it fills the whole argument: "12" passes, while "12x", "" and "-5"
// fail. On failure the output keeps its old value. As negative input is refused, a negative count
// can stand for an option not given, which RunHeadless relies on.
bool ParseLong(const char* s, long& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!end || *end || end == s || v < 0) return false;
    out = v;
    return true;
}
// Follows the same rules as ParseLong but takes fractions, so "--minutes 2.5" works.
bool ParseDouble(const char* s, double& out) {
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (!end || *end || end == s || v < 0) return false;
    out = v;
    return true;
}
}  // namespace

// Returns false with the message in error at the first mistake; options read before it have
// already been stored. When an option is repeated, the later value replaces the earlier one.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Fetches the argument after the option and moves i onto it, so the loop does not read it
        // as an option itself. The next argument is taken whatever it looks like: "--report
        // --seed" makes "--seed" the file name.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a mistake later on the line is still reported instead
            // of the help.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--ui-test") {
            o.uiTest = true;
        } else if (a == "--show-panel") {
            if (!value(v)) return false;
            // The panel name is stored as given; unlike --ad-outcome, it is not checked here.
            o.showPanel = v;
        } else if (a == "--cheats") {
            o.cheats = true;
        } else if (a == "--test-scene") {
            o.testScene = true;
        } else if (a == "--paint-check") {
            o.paintCheck = true;
        } else if (a == "--has-window") {
            // In a build with neither web nor window support, main answers this option with exit
            // status 1.
            o.hasWindowProbe = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // The comma expression stores the message and then yields false, so one statement does
            // both. The other checks below use the same form.
            if (!ParseLong(v, o.frames)) return error = "--frames needs a whole number", false;
        } else if (a == "--minutes") {
            if (!value(v)) return false;
            if (!ParseDouble(v, o.minutes)) return error = "--minutes needs a number", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Read into a long first, because ParseLong writes that type while the seed is stored
            // as an unsigned 64-bit number.
            long s = 0;
            if (!ParseLong(v, s)) return error = "--seed needs a whole number", false;
            o.seed = static_cast<std::uint64_t>(s);
        } else if (a == "--save-dir") {
            if (!value(v)) return false;
            o.saveDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            o.assetDir = v;
        } else if (a == "--report") {
            if (!value(v)) return false;
            o.reportPath = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshotPath = v;
        } else if (a == "--benchmark-frames") {
            if (!value(v)) return false;
            if (!ParseLong(v, o.benchmarkFrames))
                return error = "--benchmark-frames needs a whole number", false;
        } else if (a == "--crowd") {
            if (!value(v)) return false;
            long n = 0;
            // The upper limit also makes sure that the cast to int below loses nothing.
            if (!ParseLong(v, n) || n > 1000) return error = "--crowd needs a whole number up to 1000", false;
            o.crowd = static_cast<int>(n);
        } else if (a == "--no-analytics") {
            o.noAnalytics = true;
        } else if (a == "--ad-outcome") {
            if (!value(v)) return false;
            // Parsed here only to refuse a wrong word early; what gets stored is the text itself.
            if (!ParseAdScript(v))
                return error = "--ad-outcome needs finished, skipped, failed or random", false;
            o.adOutcome = v;
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            // Both numbers must be read and each must lie between 64 and 8192: "540x960" passes,
            // "540" yields one number and fails, and "32x960" is too narrow.
            if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
                return error = "--size needs WxH, e.g. 540x960", false;
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            // A stray word without dashes ends up here as well, since there are no positional
            // arguments.
            error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    // The report is written by the headless loop from the autopilot's tallies, so it needs both
    // options. Refusing here keeps a run from ending without the file that was asked for.
    if (!o.reportPath.empty() && !(o.headless && o.autoplay))
        return error = "--report needs --headless --autoplay", false;
    if (o.testScene && o.headless) return error = "--test-scene needs the window", false;
    // In a debug build this test does not refuse anything, as cheats are on there without the
    // option.
    if (o.testScene && !CheatsInWindow(o)) return error = "--test-scene is a debug tool: add --cheats", false;
    return true;
}

// Debug builds always say yes, release builds only with --cheats. This is for the window;
// RunHeadless reads the option itself, so a headless debug run has no cheats unless asked.
bool CheatsInWindow(const Options& o) {
#ifndef NDEBUG
    (void)o;
    return true;
#else
    return o.cheats;
#endif
}

}  // namespace tt::app
