/*
 * Opens the window, boots the game or a tool scene, and runs frames until the window closes, a
 * quit signal arrives or a frame count is reached. GLFW callbacks find the World through a
 * WindowState behind the window's user pointer and feed it input and app events. Each pass polls
 * events, steps the world, then prepares and draws scene, particles and UI, timing the parts.
 * Screenshot, benchmark and paint check run at a fixed step without vsync. Shutdown is ordered:
 * quit event, GL objects, window, world, audio, store flush, services.
 */
#include "app/desktop_app.h"

#include "app/service_boot.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "app/audio_setup.h"
#include "app/autoplay_session.h"
#include "app/game_boot.h"
#include "app/tools/bench_crowd.h"
#include "app/tools/demo_scene.h"
#include "app/tools/paint_check.h"
#include "app/tools/panel_preview.h"
#include "app/tools/trace.h"
#include "app/tools/ui_test_scene.h"
#include "debug/debug_panel.h"
#include "engine/app_events.h"
#include "engine/file_key_value_store.h"
#include "engine/input.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/particle_system.h"
#include "engine/procedural_pose.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "render/gl.h"
#include "render/particle_renderer.h"
#include "render/scene_renderer.h"
#include "render/screenshot.h"
#include "render/ui_renderer.h"

#ifndef TT_FONT_DIR
// Used when the build does not define a font folder; RunDesktop hands it to the UI renderer, and a
// failed load there ends the start with code 1.
#define TT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace tt::app {

namespace {
// Simulated time per frame in the tool modes, whatever the real frame took, so their result does
// not depend on the speed of the machine.
constexpr float FIXED_STEP_SECONDS = 1.0f / 60.0f;
// At the fixed step 30 frames are half a simulated second before the picture is taken.
constexpr long DEFAULT_SCREENSHOT_FRAMES = 30;
constexpr long BENCHMARK_WARMUP_FRAMES = 10;
constexpr int BENCHMARK_RENDERERS = 2000;
// A crowd waits for the first floor this long at most before measuring starts anyway.
constexpr long CROWD_WAIT_FRAMES = 600;

// Set by SIGINT / SIGTERM (Ctrl-C, a service manager, a terminal closing);
// the loop then ends like a click on the close button, so the game saves.
volatile std::sig_atomic_t quitRequested = 0;

// Only sets the flag: very little else may be done inside a signal handler. The loop reads it once
// per frame, after polling.
void OnQuitSignal(int /*signal*/) {
    quitRequested = 1;
}

// Installs the quit handlers for the window's lifetime and puts the old ones back.
class QuitSignals {
public:
    QuitSignals() {
        // Clears a request left from before, which would otherwise end the loop on its first
        // frame.
        quitRequested = 0;
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt);
        sigaction(SIGTERM, &action, &oldTerm);
    }
    ~QuitSignals() {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGTERM, &oldTerm, nullptr);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    struct sigaction oldInt {};
    struct sigaction oldTerm {};
};

// What the GLFW callbacks need; reached through the window's user pointer.
struct WindowState {
    World* world = nullptr;
    bool pointerDown = false;
    bool iconified = false;
};

// Dereferences without a check, so the user pointer must be set before any callback is registered,
// and the WindowState must outlive the window.
WindowState& StateOf(GLFWwindow* w) {
    return *static_cast<WindowState*>(glfwGetWindowUserPointer(w));
}

// A key without a case becomes Unknown, which OnKey drops, so a new game key needs a case here
// before the game can see it.
Key MapKey(int key) {
    switch (key) {
        case GLFW_KEY_W:
            return Key::W;
        case GLFW_KEY_A:
            return Key::A;
        case GLFW_KEY_S:
            return Key::S;
        case GLFW_KEY_D:
            return Key::D;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_ENTER:
            return Key::Enter;
        case GLFW_KEY_Q:
            return Key::Q;
        case GLFW_KEY_E:
            return Key::E;
        case GLFW_KEY_R:
            return Key::R;
        case GLFW_KEY_F1:
            return Key::F1;
        case GLFW_KEY_C:
            return Key::C;
        case GLFW_KEY_X:
            return Key::X;
        case GLFW_KEY_L:
            return Key::L;
        case GLFW_KEY_T:
            return Key::T;
        case GLFW_KEY_Y:
            return Key::Y;
        case GLFW_KEY_TAB:
            return Key::Tab;
        default:
            return Key::Unknown;
    }
}

// Cursor positions come in window coordinates from the top-left; the game
// wants framebuffer pixels from the bottom-left (they differ on HiDPI screens).
Vec2 PointerPosition(GLFWwindow* w, double x, double y) {
    // For example, a 400x800 window with an 800x1600 framebuffer has scale 2: a cursor at (100,
    // 200) becomes (200, 1600 - 400) = (200, 1200). A window size of zero falls back to scale 1
    // instead of dividing by zero.
    int winW = 1, winH = 1, fbW = 1, fbH = 1;
    glfwGetWindowSize(w, &winW, &winH);
    glfwGetFramebufferSize(w, &fbW, &fbH);
    const double sx = winW > 0 ? static_cast<double>(fbW) / winW : 1.0;
    const double sy = winH > 0 ? static_cast<double>(fbH) / winH : 1.0;
    return {static_cast<float>(x * sx), static_cast<float>(fbH - y * sy)};
}

void OnFocus(GLFWwindow* w, int focused) {
    StateOf(w).world->App().Raise(focused ? AppEventKind::FocusGained : AppEventKind::FocusLost);
}

void OnIconify(GLFWwindow* w, int iconified) {
    WindowState& s = StateOf(w);
    // Kept besides the event because the frame loop reads it to slow down while the window is
    // minimised.
    s.iconified = iconified != 0;
    s.world->App().Raise(iconified ? AppEventKind::Paused : AppEventKind::Resumed);
}

void OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    WindowState& s = StateOf(w);
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    // pointerDown pairs the events: a second press or a release without a press is ignored, so the
    // game gets one Up for each Down. OnCursorPos uses the same flag to send moves only while the
    // button is held.
    if (action == GLFW_PRESS && !s.pointerDown) {
        s.pointerDown = true;
        s.world->Input().PushPointer({0, PointerPhase::Down, PointerPosition(w, x, y)});
    } else if (action == GLFW_RELEASE && s.pointerDown) {
        s.pointerDown = false;
        s.world->Input().PushPointer({0, PointerPhase::Up, PointerPosition(w, x, y)});
    }
}

void OnCursorPos(GLFWwindow* w, double x, double y) {
    WindowState& s = StateOf(w);
    if (s.pointerDown) s.world->Input().PushPointer({0, PointerPhase::Move, PointerPosition(w, x, y)});
}

void OnKey(GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
    // The input is told about changes of the held state, so the system's key repeat carries
    // nothing new; what remains is a press (true) or a release (false).
    if (action == GLFW_REPEAT) return;
    const Key k = MapKey(key);
    if (k != Key::Unknown) StateOf(w).world->Input().SetKey(k, action == GLFW_PRESS);
}

void OnFramebufferSize(GLFWwindow* w, int width, int height) {
    // A minimised window can report a zero size; ignoring it keeps the last usable screen size in
    // the input.
    if (width > 0 && height > 0) StateOf(w).world->Input().SetScreenSize(width, height);
}

void OnGlfwError(int code, const char* description) {
    Log::Error("window system: {} (0x{:x})", description, code);
}

// Tries 4x multisampling first and then none, for systems without a multisampled configuration.
// Returns null when both fail. GLFW reports a failed first try through OnGlfwError, so an error
// can be logged although the window then opens.
GLFWwindow* OpenWindow(const Options& o, bool visible) {
    for (int samples : {4, 0}) {
        // Hints stay set between calls, so each try starts from the defaults.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
        glfwWindowHint(GLFW_SAMPLES, samples);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        if (GLFWwindow* w =
                glfwCreateWindow(o.windowWidth, o.windowHeight, "Thread & Till", nullptr, nullptr))
            return w;
    }
    return nullptr;
}

// CPU milliseconds of one frame's parts; the benchmark sums them and keeps the worst.
struct FrameTimes {
    double update = 0, scenePrepare = 0, sceneDraw = 0, uiPrepare = 0, uiDraw = 0, swap = 0;
};
// The two maxima of scene and UI cover the whole submission, prepare plus draw of the same frame,
// and are stored in the prepare fields: 2 ms of scene preparing and 3 ms of drawing count as 5 in
// max.scenePrepare. max.sceneDraw, max.uiDraw and max.swap stay zero, and PrintBenchmark does not
// read them.
struct Timing {
    FrameTimes sum, max;
    long frames = 0;
    void Add(const FrameTimes& f) {
        sum.update += f.update;
        sum.scenePrepare += f.scenePrepare;
        sum.sceneDraw += f.sceneDraw;
        sum.uiPrepare += f.uiPrepare;
        sum.uiDraw += f.uiDraw;
        sum.swap += f.swap;
        max.update = std::max(max.update, f.update);
        max.scenePrepare = std::max(max.scenePrepare, f.scenePrepare + f.sceneDraw);
        max.uiPrepare = std::max(max.uiPrepare, f.uiPrepare + f.uiDraw);
        ++frames;
    }
};

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void PrintBenchmark(const Timing& t, const render::RenderStats& s, const render::UiStats& u, int particles,
                    int fbW, int fbH) {
    // A window closed during warm-up leaves no measured frames; dividing by at least 1 then prints
    // zeros.
    const double n = static_cast<double>(std::max(t.frames, 1L));
    const FrameTimes& a = t.sum;
    std::printf("benchmark: %ld frames at %dx%d (after %ld warm-up frames)\n", t.frames, fbW, fbH,
                BENCHMARK_WARMUP_FRAMES);
    std::printf("benchmark: scene %d renderers, %d drawn, %d shadow casters, %d draw calls, %zu triangles\n",
                s.renderers, s.visible, s.casters, s.drawCalls, s.triangles);
    std::printf("benchmark: ui %d canvases, %d nodes, %d images, %d texts, %zu vertices, %d draw calls\n",
                u.canvases, u.nodes, u.images, u.texts, u.vertices, u.commands);
    std::printf("benchmark: %d posed characters, %d particle systems, %d particles drawn\n",
                ProceduralPose::ActiveCount(), static_cast<int>(ParticleSystem::Enabled().size()), particles);
    std::printf("benchmark: game update           %8.3f ms/frame (max %.3f)\n", a.update / n, t.max.update);
    std::printf("benchmark: scene submission      %8.3f ms/frame (max %.3f): draw lists %.3f, GL %.3f\n",
                (a.scenePrepare + a.sceneDraw) / n, t.max.scenePrepare, a.scenePrepare / n, a.sceneDraw / n);
    std::printf("benchmark: UI submission         %8.3f ms/frame (max %.3f): batch %.3f, GL %.3f\n",
                (a.uiPrepare + a.uiDraw) / n, t.max.uiPrepare, a.uiPrepare / n, a.uiDraw / n);
    std::printf("benchmark: render submission     %8.3f ms/frame (scene, particles and UI)\n",
                (a.scenePrepare + a.sceneDraw + a.uiPrepare + a.uiDraw) / n);
    std::printf("benchmark: swap and GPU finish   %8.3f ms/frame\n", a.swap / n);
    std::printf("benchmark: (a software GL such as llvmpipe shades vertices inside the GL calls)\n");
}

// Answers whether a window with a working context can be had, using a hidden one: glGetString
// gives null when no context is current. Ends GLFW itself, so the caller returns the result
// directly.
int ProbeWindow(const Options& o) {
    GLFWwindow* w = OpenWindow(o, false);
    bool ok = false;
    if (w) {
        glfwMakeContextCurrent(w);
        ok = glGetString(GL_VERSION) != nullptr;
        glfwDestroyWindow(w);
    }
    glfwTerminate();
    return ok ? 0 : 1;
}
}  // namespace

int RunDesktop(const Options& o) {
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        Log::Error("no window system available (is a display set?)");
        return 1;
    }
    if (o.hasWindowProbe) return ProbeWindow(o);

    const bool screenshot = !o.screenshotPath.empty();
    const bool benchmark = o.benchmarkFrames >= 0;
    const bool fixedStep = screenshot || benchmark || o.paintCheck;
    // A negative limit means no limit. Screenshot and paint check act on the last frame, so they
    // need a limit and get the default when none was given.
    long frameLimit = o.frames;
    if ((screenshot || o.paintCheck) && frameLimit < 0) frameLimit = DEFAULT_SCREENSHOT_FRAMES;
    // The benchmark counts its own frames: a crowd is measured only once it walks.
    if (benchmark) frameLimit = -1;

    GLFWwindow* window = OpenWindow(o, true);
    if (!window) {
        Log::Error("cannot open a {}x{} window with a GL ES 3.0 context", o.windowWidth, o.windowHeight);
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    // Vsync would hold the fixed-step modes to the display's rate and spoil the benchmark's times;
    // normal play waits for it.
    glfwSwapInterval(fixedStep ? 0 : 1);
    Log::Info("GL: {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    Random::Seed(o.seed);
    if (!o.assetDir.empty()) Resources::SetAssetRoot(o.assetDir);
    const std::string saveDir = FileKeyValueStore::ResolveSaveDir(o.saveDir);
    FileKeyValueStore store(saveDir);
    // Checked before the world and the services exist, so this exit only has the window to take
    // down and leaves the other copy's save alone.
    if (store.LockedByAnother()) {
        Log::Error("threadtill: {}", SAVE_DIR_IN_USE);
        glfwDestroyWindow(window);
        glfwTerminate();
        return 2;
    }
    KeyValueStore::SetCurrent(&store);
    // The audio service's sources are made with the world and keep the device they start on.
    InstallAudio();
    // Held by pointer so it can go before the store is flushed, as in the headless loop.
    auto worldOwner = std::make_unique<World>();
    World& world = *worldOwner;
    WindowState state;
    state.world = &world;
    // Must come before the callbacks below, which reach the world through this pointer.
    glfwSetWindowUserPointer(window, &state);
    glfwSetWindowFocusCallback(window, OnFocus);
    glfwSetWindowIconifyCallback(window, OnIconify);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursorPos);
    glfwSetKeyCallback(window, OnKey);
    glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
    int fbW = 0, fbH = 0;
    glfwGetFramebufferSize(window, &fbW, &fbH);
    // The size callback reports later changes only, so the first size is passed in by hand.
    world.Input().SetScreenSize(fbW, fbH);

    int exitCode = 0;
    render::SceneRenderer renderer;
    render::ParticleRenderer particles;
    render::UiRenderer ui;
    std::string error;
    // The tools below show scenes of their own: no store, no services.
    const bool game = !o.demo && !o.paintCheck && !o.testScene;
    if (game) StartServices(saveDir, o);
    // A failed renderer or boot only sets the exit code and skips the loop; it still goes through
    // the shared shutdown below, since the world, audio and perhaps services already exist.
    if (!renderer.Load() || !particles.Load() || !ui.Load(TT_FONT_DIR)) {
        Log::Error("the renderer could not start");
        exitCode = 1;
    } else if (game && !BootGame(saveDir, error)) {
        Log::Error("threadtill: cannot start: {}", error);
        exitCode = 1;
    } else {
        if (o.demo) BuildDemoScene(world, benchmark ? BENCHMARK_RENDERERS : 0);
        if (o.paintCheck) BuildPaintCheckScene();
        if (o.uiTest) BuildUiTestScene();
        if (o.testScene) SceneManager::LoadScene(TEST_SCENE);
        if (game && CheatsInWindow(o)) InstallCheats();
        Timing timing;
        BenchCrowd crowd(o.demo || o.testScene ? 0 : o.crowd);
        std::unique_ptr<AutoplaySession> autoplay;
        // Made after BootGame, as the session requires, and destroyed at the end of this block,
        // well before the world is reset.
        if (o.autoplay && !o.demo && !o.testScene) autoplay = std::make_unique<AutoplaySession>();
        long warmFrom = 0;  // the frame measuring may start counting warm-up from
        double last = glfwGetTime();
        QuitSignals signals;
        for (long frame = 0; !glfwWindowShouldClose(window) && (frameLimit < 0 || frame < frameLimit);
             ++frame) {
            glfwPollEvents();
            if (quitRequested) {
                Log::Info("threadtill: asked to quit, closing the window");
                break;
            }
            const double now = glfwGetTime();
            // Normal play advances by the real time since the previous pass, so the game keeps its
            // pace at any frame rate.
            const float dt = fixedStep ? FIXED_STEP_SECONDS : static_cast<float>(now - last);
            last = now;

            FrameTimes f;
            auto t0 = std::chrono::steady_clock::now();
            Loop::Frame(world, dt);
            if (autoplay) autoplay->AfterFrame();
            if (!o.showPanel.empty() && frame == PANEL_PREVIEW_FRAME) ShowPanelPreview(o.showPanel);
            if (o.trace) TracePlayer(world, 60);
            f.update = MsSince(t0);
            // Every change in the crowd's size restarts the warm-up from the next frame. Update
            // runs after f.update is taken, so spawning is not counted as game time.
            const int before = crowd.spawned();
            crowd.Update();
            if (crowd.spawned() != before) warmFrom = frame + 1;

            glfwGetFramebufferSize(window, &fbW, &fbH);
            t0 = std::chrono::steady_clock::now();
            // The order matters: the scene's Prepare comes first because particles and UI take its
            // view projection, and the UI is drawn last so that it lies over both.
            renderer.Prepare(fbW, fbH);
            particles.Prepare(renderer.ViewProjection());
            f.scenePrepare = MsSince(t0);
            t0 = std::chrono::steady_clock::now();
            renderer.Draw();
            particles.Draw();
            f.sceneDraw = MsSince(t0);
            t0 = std::chrono::steady_clock::now();
            ui.Prepare(renderer.ViewProjection(), renderer.CameraPosition(), fbW, fbH);
            f.uiPrepare = MsSince(t0);
            t0 = std::chrono::steady_clock::now();
            ui.Draw();
            f.uiDraw = MsSince(t0);

            // The picture is read before the swap, because the back buffer's content is undefined
            // afterwards.
            const bool lastFrame = frameLimit >= 0 && frame + 1 == frameLimit;
            if (o.paintCheck && lastFrame && !CheckPaintedFrame(fbW, fbH)) exitCode = 1;
            if (screenshot && lastFrame && !render::SaveScreenshot(o.screenshotPath, fbW, fbH)) exitCode = 1;
            t0 = std::chrono::steady_clock::now();
            glfwSwapBuffers(window);
            // Waits for the GPU, so its remaining work is counted in this frame's swap time and
            // does not spill into the next frame.
            if (benchmark) glFinish();
            f.swap = MsSince(t0);
            const bool crowdReady =
                o.crowd <= 0 || o.demo || crowd.spawned() > 0 || frame >= CROWD_WAIT_FRAMES;
            // Without a crowd frames 0 to 9 warm up and frame 10 is the first measured. If the
            // crowd last grew in frame 50, warmFrom is 51 and measuring starts at frame 61. The
            // count is tested after adding, so a request for 0 frames still measures one.
            if (benchmark && crowdReady && frame >= warmFrom + BENCHMARK_WARMUP_FRAMES) {
                timing.Add(f);
                if (timing.frames >= o.benchmarkFrames) break;
            }
            // A minimised window has nothing to draw: do not spin.
            if (state.iconified && !fixedStep) glfwWaitEventsTimeout(0.1);
        }
        if (benchmark)
            PrintBenchmark(timing, renderer.Stats(), ui.Stats(), particles.DrawnParticles(), fbW, fbH);
        if (screenshot && exitCode == 0) Log::Info("screenshot written to {}", o.screenshotPath);
    }

    // Closing the window is the application's quit: everything that saves on quit runs now.
    world.App().DeliverNow(AppEventKind::Quit);
    // GL objects must be released while the window's context still exists, so the three renderers
    // unload before the window goes.
    ui.Unload();
    particles.Unload();
    renderer.Unload();
    glfwDestroyWindow(window);
    glfwTerminate();
    worldOwner.reset();
    ShutdownAudio();
    // Whatever the game left unsaved goes to disk before the store goes away.
    if (!store.Flush()) exitCode = 1;
    CloseServices();
    // The store is a local of this function, so the global pointer to it is cleared before it is
    // destroyed.
    KeyValueStore::SetCurrent(nullptr);
    return exitCode;
}

}  // namespace tt::app
