#pragma once
// The size a renderer draws its frames at (the window's, the browser's). A weak device (a software
// renderer, or frames that stay slow for a while) draws into a smaller target and scales it up: smooth
// rather than sharp, since the cost of a frame is the pixels it fills. Frames that stay slow at the
// smaller size step it down again. The game keeps its screen size; only the renderer's target shrinks.
// A step is never undone, so the picture does not switch back and forth.
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace engine::render {

class DrawingSizeCap {
public:
    // At most this many pixels are drawn at each step down (1280 x 720, 960 x 540, 800 x 450, then
    // 640 x 360), in the screen's own proportions.
    static constexpr double kStepPixels[] = {1280.0 * 720.0, 960.0 * 540.0, 800.0 * 450.0, 640.0 * 360.0};
    static constexpr int kSteps = int(std::size(kStepPixels));
    // Frames slower than this over a window of kWindow frames, or of kWindowSeconds where frames are
    // that slow (the window's median, so the frames a new scene takes to warm up do not count as a slow
    // device), take the first step down; once capped, frames that still miss 60 a second take the next.
    static constexpr double kSlowFrameSeconds = 1.0 / 50.0;
    static constexpr double kStillSlowSeconds = 1.0 / 60.0;
    static constexpr int kWindow = 120;
    static constexpr double kWindowSeconds = 6;
    // Frames that wait for the display (the browser's, a window's with vsync) last whole display
    // frames: their median stays at one frame until more than half come late, so there a window is slow
    // when more than this share of its frames is, and a step is taken after two slow windows in a row (a
    // new scene's warm-up fills one at most), or at once when more than half come late. Once capped, a frame is late past this (a 60 Hz display's
    // frame and a little room for its jitter).
    static constexpr double kLateShare = 0.1;
    static constexpr double kLateFrameSeconds = 1.0 / 57.0;
    // A longer frame alone is a hitch (a scene load, the window moved), not the steady cost; long frames
    // in a row are (a device that manages 3 frames a second).
    static constexpr double kHitchSeconds = 0.25;

    // Off: always the full screen size.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // A device that fills every pixel on the CPU (Mesa's llvmpipe, softpipe and swrast, SwiftShader, a
    // system's basic software renderer), going by the name its driver gives: fill-rate bound from the
    // first frame.
    static bool softwareDevice(std::string_view device);
    // Takes the first step now (a software renderer is known to be fill-rate bound).
    void engage() {
        if (step_ == 0) step_ = 1;
    }
    // Frames are timed from one shown frame to the next, which waits for the display.
    void setPacedByDisplay(bool paced) { paced_ = paced; }
    // The time one frame took: its own work (the game's step, drawing, showing), or paced by the
    // display, the time from one shown frame to the next.
    void frameTook(double seconds);
    bool capped() const { return enabled_ && step_ > 0; }

    struct Size {
        int width, height;
    };
    // The size to draw a screen of `width` x `height` at.
    Size drawingSize(int width, int height) const;

private:
    bool enabled_ = true;
    bool paced_ = false;
    int step_ = 0;  // 0: full size; n: at most kStepPixels[n - 1]
    int slowWindows_ = 0;  // paced: slow windows in a row
    std::array<double, kWindow> window_{};
    int count_ = 0;
    double windowSeconds_ = 0;
    bool lastWasLong_ = false;
};

}  // namespace engine::render
