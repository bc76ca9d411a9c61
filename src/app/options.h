// Options: the command line of the threadtill executable, parsed once in
// main() and handed to the front end that runs (desktop window or headless).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace tt::app {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    bool hasWindowProbe = false;
    bool trace = false;       // --trace: print the player's position now and then (smoke tests)
    bool demo = false;        // --demo: the built-in demo store instead of the game (window only)
    bool uiTest = false;      // --ui-test: the UI showcase over whatever is shown (window only)
    bool paintCheck = false;  // --paint-check: paint a spot, read it back, fail without it (window only)
    bool cheats = false;      // --cheats: debug keys and panel (always on in debug builds)
    bool testScene = false;   // --test-scene: the debug test scene instead of the game (window, cheat builds)
    std::string showPanel;  // --show-panel hire|upgrade: an HR panel shown once the floor is up (window only)
    long frames = -1;       // -1: run until quit (headless default: 600)
    double minutes = -1;    // simulated minutes (headless)
    std::uint64_t seed = 1;
    std::string saveDir;         // empty: $XDG_DATA_HOME/threadtill (or ~/.local/share/threadtill)
    std::string assetDir;        // empty: the build's asset folder
    std::string screenshotPath;  // --screenshot FILE.png
    std::string reportPath;      // --report FILE.json: the autoplay tallies as JSON (headless)
    long benchmarkFrames = -1;   // --benchmark-frames N
    int crowd = 0;               // --crowd N: wandering shoppers on the first floor (window, headless)
    bool noAnalytics = false;    // --no-analytics: nothing is written to analytics.jsonl
    std::string adOutcome;       // --ad-outcome finished|skipped|failed|random (empty: the player decides)
    int windowWidth = 540;
    int windowHeight = 960;
};

// Parses argv into out. On a bad flag returns false and fills error.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
void PrintUsage(std::FILE* out);
// The cheat keys and debug panel: with --cheats, or in any debug build of the window.
bool CheatsInWindow(const Options& o);
// The scene --test-scene shows (Scenes/<name>).
inline constexpr const char* TEST_SCENE = "DebugTest";

}  // namespace tt::app
