#pragma once
// The front end without a window or sound device: a virtual clock, silent audio, a recording device, and
// frames drawn offscreen only when a screenshot asks for one. Runs repeat exactly.
#include <optional>

#include "engine/FrontEnd.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/headless/SilentAudio.h"
#include "platform/headless/VirtualClock.h"

namespace headless {

class HeadlessFrontEnd : public engine::FrontEnd {
public:
    explicit HeadlessFrontEnd(float frameTime = 1.0f / 60.0f) : clock_(frameTime) {}

    bool open(engine::Engine& engine, std::string&) override {
        offscreen_.emplace(engine);
        return true;
    }
    engine::AudioOut& audio() override { return audio_; }
    engine::Device& device() override { return device_; }
    bool realTime() const override { return false; }
    bool threads() const override { return false; }

    bool pumpInput() override { return true; }
    float frameTime() override { return clock_.tick(); }
    void present() override {}
    void endFrame() override {}

    bool screenshot(const std::string& path, std::string& why) override {
        return offscreen_->writeScreenshot(path, why);
    }
    void setNetwork(bool on) override { device_.network = on; }
    void layOut() override { offscreen_->frame().build(); }

private:
    SilentAudio audio_;
    HeadlessDevice device_;
    VirtualClock clock_;
    std::optional<OffscreenRenderer> offscreen_;
};

}  // namespace headless
