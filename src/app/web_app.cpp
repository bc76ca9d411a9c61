/*
 * Runs the game inside a browser page. RunWeb builds one heap-held WebApp, sets up audio, world,
 * GL context and renderers, boots the game, registers the input callbacks and hands Frame to the
 * browser's main loop. From then on the browser calls in: callbacks push input and focus changes
 * into the world, and Frame steps the world, then draws scene, particles and UI. They share their
 * state through the app pointer, so it and its world must exist before a callback is registered. A
 * failed start returns 1 and tells the page through window.ttError.
 */
#ifdef __EMSCRIPTEN__
#include "app/web_app.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/audio_setup.h"
#include "app/game_boot.h"
#include "app/service_boot.h"
#include "app/tools/trace.h"
#include "app/tools/ui_test_scene.h"
#include "app/web_haptics.h"
#include "debug/debug_panel.h"
#include "engine/app_events.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/web_key_value_store.h"
#include "engine/world.h"
#include "render/particle_renderer.h"
#include "render/scene_renderer.h"
#include "render/ui_renderer.h"

EM_JS(void, tt_web_ready, (), {
    if (window.ttReady) window.ttReady();
});
// Module._tt_web_pagehide is the extern "C" function at the end of the file; renaming one without
// the other breaks the call.
EM_JS(void, tt_web_listen_pagehide, (), {
    window.addEventListener(
        'pagehide', function() { Module._tt_web_pagehide(); });
});

namespace tt::app {
namespace {

constexpr const char* WEB_FONT_DIR = "/fonts";
constexpr const char* WEB_UI_ATLAS = "/ui-atlas.bin";

struct WebApp {
    Options options;
    // A pointer, because the world can only be made after audio is installed.
    std::unique_ptr<World> world;
    render::SceneRenderer scene;
    render::ParticleRenderer particles;
    render::UiRenderer ui;
    WebKeyValueStore store;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    // Browser clock in milliseconds at the previous frame; Frame takes its time step from it.
    double lastMs = 0;
    bool readySent = false;
    int widthPx = 1, heightPx = 1;
    // Framebuffer pixels per CSS pixel, as of the last Resize.
    double pixelRatio = 1;
};
WebApp* app = nullptr;

// Runs every frame, so a rotated phone or zoomed page is picked up without a resize event.
void Resize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    app->pixelRatio = emscripten_get_device_pixel_ratio();
    // Adding 0.5 rounds to the nearest pixel: 412 CSS pixels at a ratio of 2.625 are 1081.5, which
    // becomes 1082.
    app->widthPx = static_cast<int>(cssW * app->pixelRatio + 0.5);
    app->heightPx = static_cast<int>(cssH * app->pixelRatio + 0.5);
    // A collapsed canvas measures 0; one pixel keeps later divisions by the size valid.
    if (app->widthPx < 1) app->widthPx = 1;
    if (app->heightPx < 1) app->heightPx = 1;
    // Setting the canvas size, even to the one it has, makes the browser
    // allocate a new drawing buffer: only when the page really changed size.
    int canvasW = 0, canvasH = 0;
    emscripten_get_canvas_element_size("#canvas", &canvasW, &canvasH);
    if (canvasW != app->widthPx || canvasH != app->heightPx)
        emscripten_set_canvas_element_size("#canvas", app->widthPx, app->heightPx);
    app->world->Input().SetScreenSize(app->widthPx, app->heightPx);
}

// Browser coordinates are CSS pixels from the top-left; the game wants
// framebuffer pixels from the bottom-left.
Vec2 ToScreen(double cssX, double cssY) {
    // With a ratio of 2 and a height of 1600, a touch at CSS (100, 50) lands at (200, 1500).
    return {static_cast<float>(cssX * app->pixelRatio),
            static_cast<float>(app->heightPx - cssY * app->pixelRatio)};
}

// A cancelled touch also ends as Up, so a finger the system takes away does not stay pressed.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerPhase::Down
                         : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move
                                                              : PointerPhase::Up;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that rest unchanged on the screen; they must not be sent
        // again.
        if (!t.isChanged) continue;
        // Pointer 0 is the mouse, so touch identifiers move up by one: touch 0 becomes pointer 1.
        app->world->Input().PushPointer(
            {static_cast<int>(t.identifier) + 1, phase, ToScreen(t.targetX, t.targetY)});
    }
    // Marks the event as handled, which stops the browser from scrolling or sending emulated mouse
    // events for the same touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    // Moves and releases are heard on the whole document, so a drag may leave the canvas. This
    // flag drops those whose press did not start on it.
    static bool down = false;
    PointerPhase phase;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        down = true;
        phase = PointerPhase::Down;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (!down) return EM_FALSE;
        down = false;
        phase = PointerPhase::Up;
    } else {
        if (!down) return EM_FALSE;
        phase = PointerPhase::Move;
    }
    app->world->Input().PushPointer({0, phase, ToScreen(e->targetX, e->targetY)});
    return EM_TRUE;
}

// The code names the physical key, not its letter, so WASD keeps its place on other keyboard
// layouts.
Key MapKey(const char* code) {
    std::string_view c = code;
    if (c == "KeyW") return Key::W;
    if (c == "KeyA") return Key::A;
    if (c == "KeyS") return Key::S;
    if (c == "KeyD") return Key::D;
    if (c == "KeyC") return Key::C;
    if (c == "KeyX") return Key::X;
    if (c == "KeyL") return Key::L;
    if (c == "KeyT") return Key::T;
    if (c == "KeyY") return Key::Y;
    if (c == "ArrowUp") return Key::Up;
    if (c == "ArrowDown") return Key::Down;
    if (c == "ArrowLeft") return Key::Left;
    if (c == "ArrowRight") return Key::Right;
    if (c == "Escape") return Key::Escape;
    return Key::Unknown;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    Key k = MapKey(e->code);
    // Unmapped keys stay with the browser, so its own shortcuts go on working.
    if (k == Key::Unknown) return EM_FALSE;
    app->world->Input().SetKey(k, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

// A hidden page may never draw another frame, so saving events go out at once.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    AppEvents& events = app->world->App();
    if (e->hidden) {
        events.DeliverNow(AppEventKind::Paused);
        events.DeliverNow(AppEventKind::FocusLost);
    } else {
        events.Raise(AppEventKind::FocusGained);
        events.Raise(AppEventKind::Resumed);
        // Restarts the clock, or 30 seconds in the background would arrive as one 30-second step.
        app->lastMs = emscripten_get_now();
    }
    return EM_TRUE;
}

void Frame() {
    double now = emscripten_get_now();
    float dt = static_cast<float>((now - app->lastMs) / 1000.0);
    app->lastMs = now;
    // Sized before the step, so game, input and drawing agree on this frame's size.
    Resize();
    Loop::Frame(*app->world, dt);
    if (app->options.trace) TracePlayer(*app->world, 30);
    app->scene.Render(app->widthPx, app->heightPx);
    // Particles and UI use the camera the scene pass has just worked with, so the scene goes
    // first.
    app->particles.Prepare(app->scene.ViewProjection());
    app->particles.Draw();
    app->ui.Prepare(app->scene.ViewProjection(), app->scene.CameraPosition(), app->widthPx, app->heightPx);
    app->ui.Draw();
    if (!app->readySent) {
        app->readySent = true;
        tt_web_ready();
    } else {
        MakeAudioClips();  // one a frame once the page shows the game
    }
}

}  // namespace

int RunWeb(const Options& options) {
    app = new WebApp();
    app->options = options;
    Random::Seed(options.seed);
    // Set before the game boots, so that whatever it reads from the store comes from localStorage.
    KeyValueStore::SetCurrent(&app->store);
    // Before the World: the game's sources must start on the device they keep.
    const double startMs = emscripten_get_now();
    // Making the clips is put off; Frame does it after the first picture.
    InstallAudio(ClipTiming::Later);
    const double audioMs = emscripten_get_now();
    InstallWebHaptics();
    app->world = std::make_unique<World>();

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.antialias = EM_TRUE;
    // An opaque canvas: alpha left in the framebuffer does not let the page shine through.
    attrs.alpha = EM_FALSE;
    app->gl = emscripten_webgl_create_context("#canvas", &attrs);
    if (app->gl <= 0) {
        EM_ASM({
            if (window.ttError) window.ttError("WebGL 2 is not available in this browser");
        });
        return 1;
    }
    // The loads below issue GL calls, which need a current context.
    emscripten_webgl_make_context_current(app->gl);
    const double rendererMs = emscripten_get_now();
    // The UI atlas was baked with the bundle and sits next to the assets in its data file.
    const bool sceneLoaded = app->scene.Load();
    const double sceneMs = emscripten_get_now();
    if (!sceneLoaded || !app->particles.Load() || !app->ui.Load(WEB_FONT_DIR, WEB_UI_ATLAS)) {
        EM_ASM({
            if (window.ttError) window.ttError("the renderer could not start");
        });
        return 1;
    }
    const double bootMs = emscripten_get_now();
    std::string error;
    StartServices("", options);
    if (!BootGame("", error)) {
        Log::Error("threadtill: cannot start: {}", error);
        EM_ASM({
            if (window.ttError) window.ttError("the game data is broken (see the console)");
        });
        return 1;
    }
    if (options.uiTest) BuildUiTestScene();
#ifndef NDEBUG
    InstallCheats();  // debug builds of the page only
#endif

    // Registered only after a successful boot, so no event meets a half-built game.
    const char* canvas = "#canvas";
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    tt_web_listen_pagehide();

    // Gives input events that come before the first frame a real size and pixel ratio.
    Resize();
    // Taken last, so boot time does not count into the first step.
    app->lastMs = emscripten_get_now();
    Log::Info(
        "start: audio {:.0f} ms, world {:.0f} ms, scene renderer {:.0f} ms, ui renderer {:.0f} ms, game "
        "{:.0f} ms",
        audioMs - startMs, rendererMs - audioMs, sceneMs - rendererMs, bootMs - sceneMs,
        app->lastMs - bootMs);
    // A rate of 0 follows the browser's animation frames. The final 1 leaves this function by a
    // JavaScript exception, so the return below is not reached and state must not live on this
    // stack.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}

}  // namespace tt::app

// The page may get no further frame, so the event is delivered on the spot. Until RunWeb starts,
// app is null.
extern "C" EMSCRIPTEN_KEEPALIVE void tt_web_pagehide() {
    if (tt::app::app) tt::app::app->world->App().DeliverNow(tt::AppEventKind::FocusLost);
}
#endif
