#pragma once
// The game in a browser page: the canvas (sharp on dense screens, drawn smaller on a weak device),
// touch (every finger; the first is the pointer), mouse and keys through html5.h, the page's visibility
// as the app state, the browser's Back gesture as the Back key, WebGL, OpenAL, settings kept in the
// browser's storage, and frames paced by the browser.
#include <memory>
#include <string>

#include "engine/FrontEnd.h"
#include "engine/Math.h"
#include "engine/AppState.h"
#include "engine/Input.h"
#include "engine/TouchSlots.h"
#include "platform/web/WebDevice.h"

namespace web {

class WebAudio;
class WebGlRenderer;

class WebFrontEnd : public engine::FrontEnd {
public:
    // fullSize: the canvas always holds the game's whole screen size (no drawing-size cap).
    explicit WebFrontEnd(bool fullSize = false);
    ~WebFrontEnd() override;

    bool open(engine::Engine& engine, std::string& why) override;
    engine::AudioOut& audio() override { return *audio_; }
    engine::Device& device() override { return device_; }
    bool realTime() const override { return true; }
    bool threads() const override { return false; }

    bool pumpInput() override;
    float frameTime() override;
    void present() override;
    void endFrame() override;
    void storageChanged() override;

    // The page has no files to write pictures to: a screenshot is a no-op.
    bool screenshot(const std::string& path, std::string& why) override;
    bool printsDumps() const override { return true; }
    // Scripts run on the page's own frame clock.
    bool scriptFramesVary() const override { return true; }
    void setNetwork(bool on) override { device_.networkOverride = on; }

    // Quit cannot close a page: shows the goodbye screen with its play-again button (not over the page
    // that says the browser cannot draw the game).
    void showGoodbye() const;

    // Browser events (html5.h callbacks), positions in the page's CSS pixels.
    void touch(engine::PointerEventKind kind, long identifier, engine::Vec2 cssPos);
    void mouse(engine::PointerEventKind kind, engine::Vec2 cssPos);
    void setHidden(bool hidden) { hidden_ = hidden; }
    // The browser took the WebGL context away (short of memory, a GPU reset) or gave it back.
    void contextLost();
    void contextRestored() { restoreQueued_ = true; }

private:
    void syncCanvasSize();
    void cancelAll();
    engine::Vec2 toScreen(engine::Vec2 cssPos) const;
    void capForSoftwareDevice();
    void report(engine::AppState s);
    bool makeDrawable(std::string& why);
    void restoreContext();
    void cannotDraw(const std::string& why);

    engine::Engine* engine_ = nullptr;
    std::unique_ptr<engine::AudioOut> audio_;
    WebAudio* webAudio_ = nullptr;  // audio_, when the page has sound
    WebDevice device_;
    std::unique_ptr<WebGlRenderer> renderer_;
    int context_ = 0;
    double cssW_ = 1, cssH_ = 1;
    // The game's screen is the page's size in device pixels; the canvas may hold fewer (see
    // DrawingSizeCap) and the browser scales it up to the page.
    engine::render::DrawingSizeCap cap_;
    int canvasW_ = 0, canvasH_ = 0;
    double lastFrame_ = -1;
    double lastPresent_ = -1;
    double resumedAt_ = -1;  // when the wait for the browser's frame last returned
    bool mouseHeld_ = false;
    engine::TouchSlots<long> touches_;
    engine::Vec2 mousePos_;
    engine::AppState reported_ = engine::AppState::Foreground;
    bool pauseReported_ = false;
    bool hidden_ = false;
    bool drawnOnce_ = false;
    // A lost context: no drawing until it is back; the page for grown-ups if it does not come back.
    double lostAt_ = -1;
    bool restoreQueued_ = false;
    bool cannotDraw_ = false;
};

}  // namespace web
