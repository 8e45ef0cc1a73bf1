#pragma once
// The game in a window: SDL2 video, input, sound and the app lifecycle, as a front end of the run loop.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/FrontEnd.h"

namespace sdl {

struct WindowSettings {
    std::optional<std::pair<int, int>> size;  // the window's size; unset: fits the screen
    // Set: every frame lasts this long (scenario scripts run as they do headless) and the game never
    // stands still in the background.
    std::optional<float> fixedFrameTime;
    // Always draw at the window's full size, even on a weak device.
    bool fullSize = false;
    // Where the game's own files are: the pages it opens in the browser (the privacy policy).
    std::filesystem::path gameFolder;
};

class SdlFrontEnd : public engine::FrontEnd {
public:
    explicit SdlFrontEnd(WindowSettings settings);
    ~SdlFrontEnd() override;

    // Without a display it says so in one line, naming the headless options.
    bool open(engine::Engine& engine, std::string& why) override;
    engine::AudioOut& audio() override;
    engine::Device& device() override;
    bool realTime() const override { return true; }
    bool threads() const override { return true; }

    bool pumpInput() override;
    float frameTime() override;
    void present() override;
    void endFrame() override;

    bool screenshot(const std::string& path, std::string& why) override;
    void setNetwork(bool on) override;
    void tellUser(const std::string& text) override;

private:
    struct Library;
    struct Window;
    WindowSettings settings_;
    std::unique_ptr<Library> sdl_;     // SDL itself: started first, shut down last
    std::unique_ptr<Window> window_;
};

}  // namespace sdl
