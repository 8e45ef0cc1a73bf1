#include "platform/web/WebFrontEnd.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <GLES2/gl2.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "platform/headless/SilentAudio.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebGlRenderer.h"

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";
// How long a lost WebGL context may take to come back before the page tells the grown-ups.
constexpr double kContextReturnSeconds = 5;
// The game's screen: its longer side at most this many pixels (dense screens stay sharp, big tablets
// stay fast). A weak device draws it into a smaller canvas still (DrawingSizeCap).
constexpr double kMaxDrawingSide = 1920;
// WEBGL_debug_renderer_info: the device's own name, where the browser tells it.
constexpr GLenum kUnmaskedRenderer = 0x9246;

// The browser's Back gesture and a new safe area (the page turned or resized) arrive from the page's
// script (page.js) between frames.
bool backQueued = false;
// Frames drawn and shown so far: the bench counts them over a few seconds.
unsigned framesShown = 0;
// The game's own share of those frames, in ms so far: its whole frame (input, step, drawing) from the
// browser's frame callback to the wait for the next one, and the drawing alone (the WebGL calls made;
// the browser runs them and shows the page after). The bench sets them apart from the browser's work.
// And the time from the browser's frame callback to the game going on (the wait's way back through
// the stack).
double frameWorkMs = 0, drawWorkMs = 0, resumeMs = 0;
std::optional<engine::Insets> safeAreaQueued;

// Waits for the browser's next frame; while the page is hidden (no frames) a timer keeps the loop
// turning slowly so the app-state report still arrives.
EM_ASYNC_JS(void, waitForNextFrame, (), {
    await new Promise(function(resolve) {
        var done = false;
        var go = function() {
            if (!done) {
                done = true;
                Module.carwashFrameCalledAt = performance.now();
                resolve();
            }
        };
        requestAnimationFrame(go);
        setTimeout(go, 250);
    });
});

// When the browser called the page for the frame the game goes on with now.
EM_JS(double, frameCalledAt, (), { return Module.carwashFrameCalledAt || 0; });

EM_JS(void, persistSettings, (), {
    if (Module.carwashPersist) Module.carwashPersist();
});

// The bench reads the time to the first drawn frame from this mark, and its steps from the others.
EM_JS(void, markFirstFrame, (), { performance.mark("carwash-first-frame"); });
EM_JS(void, markContextAsked, (), { performance.mark("carwash-webgl-asked"); });
EM_JS(void, markContextMade, (), { performance.mark("carwash-webgl"); });

EM_JS(void, goodbye, (), {
    if (Module.carwashGoodbye) Module.carwashGoodbye();
});

// The page for grown-ups in their language: this browser cannot draw the game, and what to try.
EM_JS(void, showCannotDraw, (bool on), {
    if (Module.carwashCannotDraw) Module.carwashCannotDraw(on);
});

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* fe = static_cast<WebFrontEnd*>(user);
    const auto kind = type == EMSCRIPTEN_EVENT_TOUCHSTART   ? engine::PointerEventKind::Down
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE  ? engine::PointerEventKind::Move
                      : type == EMSCRIPTEN_EVENT_TOUCHEND   ? engine::PointerEventKind::Up
                                                            : engine::PointerEventKind::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) fe->touch(kind, t.identifier, {float(t.clientX), float(t.clientY)});
    }
    // No scrolling, zooming or emulated mouse events; a touchcancel cannot be cancelled (the browser
    // complains on the console when asked to), and it has no default to stop.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0) return EM_FALSE;
    const auto kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? engine::PointerEventKind::Down
                      : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? engine::PointerEventKind::Move
                                                           : engine::PointerEventKind::Up;
    static_cast<WebFrontEnd*>(user)->mouse(kind, {float(e->clientX), float(e->clientY)});
    return kind == engine::PointerEventKind::Down ? EM_TRUE : EM_FALSE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (e->repeat || std::string(e->key) != "Escape") return EM_FALSE;
    backQueued = true;
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebFrontEnd*>(user)->setHidden(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* user) {
    static_cast<WebFrontEnd*>(user)->contextLost();
    return EM_TRUE;  // tells the browser the page can take the context back
}

EM_BOOL onContextRestored(int, const void*, void* user) {
    static_cast<WebFrontEnd*>(user)->contextRestored();
    return EM_TRUE;
}

}  // namespace

WebFrontEnd::WebFrontEnd(bool fullSize) {
    cap_.setEnabled(!fullSize);
    cap_.setPacedByDisplay(true);
}

WebFrontEnd::~WebFrontEnd() {
    emscripten_html5_remove_all_event_listeners();
    renderer_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebFrontEnd::open(engine::Engine& engine, std::string& why) {
    engine_ = &engine;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;  // the page shows through nowhere
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.majorVersion = 1;
    markContextAsked();
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    markContextMade();
    if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        context_ = 0;
        why = "this browser cannot draw the game (no WebGL)";
        cannotDraw(why);
        return false;
    }
    if (!makeDrawable(why)) {
        cannotDraw(why);
        return false;
    }
    capForSoftwareDevice();
    std::string soundWhy;
    auto sound = WebAudio::open(soundWhy);
    webAudio_ = sound.get();
    if (sound) {
        audio_ = std::move(sound);
    } else {
        engine.log().warning("no sound device (" + soundWhy + "); the game plays on without sound");
        audio_ = std::make_unique<headless::SilentAudio>();
    }
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, onContextRestored);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = visibility.hidden;
    syncCanvasSize();
    return true;
}

// The renderer on the current context (a new one, or one the browser gave back).
bool WebFrontEnd::makeDrawable(std::string& why) {
    // The draw list indexes its vertices with 32-bit numbers.
    if (!emscripten_webgl_enable_extension(context_, "OES_element_index_uint")) {
        why = "this browser's WebGL lacks 32-bit indices";
        return false;
    }
    if (renderer_) return renderer_->restore(why);
    renderer_ = WebGlRenderer::create(*engine_, why);
    return renderer_ != nullptr;
}

void WebFrontEnd::cannotDraw(const std::string& why) {
    engine_->log().error(why + ": showing the page for grown-ups");
    cannotDraw_ = true;
    showCannotDraw(true);
}

void WebFrontEnd::contextLost() {
    if (lostAt_ >= 0) return;
    lostAt_ = emscripten_get_now() / 1000.0;
    restoreQueued_ = false;
    engine_->log().warning("the browser took the WebGL context away; the game waits for it to come back");
}

// Between frames: the context is back with every GL object gone; the game goes on where it was.
void WebFrontEnd::restoreContext() {
    restoreQueued_ = false;
    std::string why;
    if (!makeDrawable(why)) {
        cannotDraw("the WebGL context came back unusable (" + why + ")");
        return;
    }
    lostAt_ = -1;
    if (cannotDraw_) showCannotDraw(false);
    cannotDraw_ = false;
    engine_->log().debug("the WebGL context is back: every picture is uploaded again");
}

void WebFrontEnd::capForSoftwareDevice() {
    // Software WebGL fills every pixel on the CPU: it draws smaller from the first frame, as the window
    // does. Other devices step down only when their frames stay slow.
    const bool named = emscripten_webgl_enable_extension(context_, "WEBGL_debug_renderer_info");
    const auto* device = reinterpret_cast<const char*>(glGetString(named ? kUnmaskedRenderer : GL_RENDERER));
    if (device && engine::render::DrawingSizeCap::softwareDevice(device)) {
        cap_.engage();
        if (cap_.enabled()) engine_->log().debug(std::string("renderer: software WebGL (") + device + ")");
    }
}

void WebFrontEnd::syncCanvasSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    if (w < 1 || h < 1) return;
    cssW_ = w;
    cssH_ = h;
    double scale = std::max(1.0, emscripten_get_device_pixel_ratio());
    scale = std::min(scale, kMaxDrawingSide / std::max(w, h));
    const int pw = std::max(1, int(std::lround(w * scale))), ph = std::max(1, int(std::lround(h * scale)));
    if (pw != engine_->screenWidth() || ph != engine_->screenHeight()) engine_->setScreenSize(pw, ph);
    // The game lays out and reads touches at its screen size whatever the canvas holds.
    const auto drawn = cap_.drawingSize(pw, ph);
    if (drawn.width == canvasW_ && drawn.height == canvasH_) return;
    emscripten_set_canvas_element_size(kCanvas, drawn.width, drawn.height);
    canvasW_ = drawn.width;
    canvasH_ = drawn.height;
    if (drawn.width != pw || drawn.height != ph)
        engine_->log().debug("renderer: drawing at " + std::to_string(drawn.width) + " x " +
                             std::to_string(drawn.height) + ", scaled up to the page");
}

engine::Vec2 WebFrontEnd::toScreen(engine::Vec2 css) const {
    // Page pixels (y down) to drawing pixels, y flipped to go up.
    const float sx = float(engine_->screenWidth() / cssW_), sy = float(engine_->screenHeight() / cssH_);
    return {css.x * sx, float(engine_->screenHeight()) - css.y * sy};
}

void WebFrontEnd::touch(engine::PointerEventKind kind, long identifier, engine::Vec2 css) {
    touches_.feed(engine_->input(), kind, identifier, toScreen(css));
}

void WebFrontEnd::mouse(engine::PointerEventKind kind, engine::Vec2 css) {
    constexpr int kMouse = 0;
    if (kind == engine::PointerEventKind::Up && !mouseHeld_) return;
    if (kind == engine::PointerEventKind::Down) mouseHeld_ = true;
    if (kind == engine::PointerEventKind::Up) mouseHeld_ = false;
    mousePos_ = toScreen(css);
    engine_->input().feed(kind, kMouse, mousePos_);
}

void WebFrontEnd::cancelAll() {
    if (mouseHeld_) engine_->input().feed(engine::PointerEventKind::Cancel, 0, mousePos_);
    mouseHeld_ = false;
    touches_.cancelAll(engine_->input());
}

void WebFrontEnd::report(engine::AppState s) {
    if (s == reported_) return;
    reported_ = s;
    if (s == engine::AppState::Background) cancelAll();
    engine_->reportAppState(s);
}

bool WebFrontEnd::pumpInput() {
    // A lost context's wait counts while the page is shown (browsers give it back to a shown page).
    if (hidden_ && lostAt_ >= 0) lostAt_ = emscripten_get_now() / 1000.0;
    report(hidden_ ? engine::AppState::Background : engine::AppState::Foreground);
    if (hidden_) {
        // A hidden page stands still; one frame delivers the app-state report.
        if (pauseReported_) {
            waitForNextFrame();
            lastFrame_ = -1;
            return false;
        }
        pauseReported_ = true;
    } else {
        pauseReported_ = false;
    }
    if (webAudio_) webAudio_->frame();
    if (restoreQueued_) restoreContext();
    if (lostAt_ >= 0 && !cannotDraw_ && emscripten_get_now() / 1000.0 - lostAt_ > kContextReturnSeconds)
        cannotDraw("the WebGL context did not come back");
    if (backQueued) {
        backQueued = false;
        engine_->input().feedBack();
    }
    syncCanvasSize();
    if (safeAreaQueued) {
        engine_->setSafeArea(*safeAreaQueued);
        safeAreaQueued.reset();
    }
    return true;
}

float WebFrontEnd::frameTime() {
    const double now = emscripten_get_now() / 1000.0;
    const double dt = lastFrame_ < 0 ? 1.0 / 60.0 : now - lastFrame_;
    lastFrame_ = now;
    return float(dt);
}

void WebFrontEnd::present() {
    // Nothing to draw on while the context is away: those frames do not count toward the size cap.
    if (hidden_ || lostAt_ >= 0) {
        lastPresent_ = -1;
        return;
    }
    const double drawStart = emscripten_get_now();
    renderer_->draw(canvasW_, canvasH_);
    drawWorkMs += emscripten_get_now() - drawStart;
    if (!drawnOnce_) markFirstFrame();
    drawnOnce_ = true;
    ++framesShown;
    // The browser draws on its own: what a frame costs shows as the time from one shown frame to the
    // next. A new step takes effect when the canvas is sized at the next frame's start.
    const double now = emscripten_get_now() / 1000.0;
    if (lastPresent_ >= 0) cap_.frameTook(now - lastPresent_);
    lastPresent_ = now;
}

void WebFrontEnd::endFrame() {
    if (resumedAt_ >= 0) frameWorkMs += emscripten_get_now() - resumedAt_;
    waitForNextFrame();
    resumedAt_ = emscripten_get_now();
    resumeMs += resumedAt_ - frameCalledAt();
}

// Settings and kept cars go on to the browser's lasting storage as soon as they are written.
void WebFrontEnd::storageChanged() { persistSettings(); }

bool WebFrontEnd::screenshot(const std::string& path, std::string&) {
    engine_->log().debug("screenshot " + path + ": not written in the browser");
    return true;
}

void WebFrontEnd::showGoodbye() const {
    if (!cannotDraw_) goodbye();
}

}  // namespace web

// Called by the page's script when the browser's Back gesture comes in.
extern "C" EMSCRIPTEN_KEEPALIVE void carwash_web_back() { web::backQueued = true; }

// Called by the page's script with the safe-area insets in drawing pixels when the page turns or resizes.
extern "C" EMSCRIPTEN_KEEPALIVE void carwash_web_safe_area(int left, int top, int right, int bottom) {
    web::safeAreaQueued = engine::Insets{float(left), float(top), float(right), float(bottom)};
}

// The bench reads how many frames the game has shown.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned carwash_web_frames_shown() { return web::framesShown; }

// The bench reads the game's own frame work so far (ms): which 0 is the whole frame, 1 the drawing, 2
// the way back from the wait.
extern "C" EMSCRIPTEN_KEEPALIVE double carwash_web_frame_work_ms(int which) {
    return which == 1 ? web::drawWorkMs : which == 2 ? web::resumeMs : web::frameWorkMs;
}

// The bench reads how much of the game's memory is in use now; the memory itself only grows, so its size
// is the peak.
extern "C" EMSCRIPTEN_KEEPALIVE double carwash_web_heap_in_use() { return double(mallinfo().uordblks); }
