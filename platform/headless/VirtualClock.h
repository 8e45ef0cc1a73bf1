#pragma once
// The headless clock: every frame lasts exactly `frameTime` seconds (default 1/60), so runs repeat.
namespace headless {

class VirtualClock {
public:
    explicit VirtualClock(float frameTime = 1.0f / 60.0f) : frameTime_(frameTime) {}
    float frameTime() const { return frameTime_; }
    void setFrameTime(float s) { frameTime_ = s > 0 ? s : frameTime_; }
    // Advances one frame and returns its length.
    float tick() {
        now_ += frameTime_;
        return frameTime_;
    }
    double now() const { return now_; }

private:
    float frameTime_;
    double now_ = 0;
};

}  // namespace headless
