#pragma once
// The size a window's renderer draws its frames at. A weak device (a software renderer, or frames that
// stay slow for a while) draws into a smaller target and scales it up: smooth rather than sharp, since
// the cost of a frame is the pixels it fills. The game keeps its screen size; only the renderer's
// target shrinks. Once capped, it stays capped, so the picture does not switch back and forth.
#include <cstddef>

namespace engine::render {

class DrawingSizeCap {
public:
    // At most this many pixels are drawn when capped (1280 x 720), in the screen's own proportions.
    static constexpr double kCappedPixels = 1280.0 * 720.0;
    // Frames slower than this on average over kWindow frames engage the cap.
    static constexpr double kSlowFrameSeconds = 1.0 / 50.0;
    static constexpr int kWindow = 120;
    // Longer frames are hitches (a scene load, the window moved), not the steady cost.
    static constexpr double kHitchSeconds = 0.25;

    // Off: always the full screen size.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Engages the cap now (a software renderer is known to be fill-rate bound).
    void engage() { engaged_ = true; }
    // The time one frame took to draw and show.
    void frameTook(double seconds);
    bool capped() const { return enabled_ && engaged_; }

    struct Size {
        int width, height;
    };
    // The size to draw a screen of `width` x `height` at.
    Size drawingSize(int width, int height) const;

private:
    bool enabled_ = true;
    bool engaged_ = false;
    double sum_ = 0;
    int count_ = 0;
};

}  // namespace engine::render
