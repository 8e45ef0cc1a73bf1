/*
 * Measures the time from one beginFrame() to the next and, when the rate is capped, sleeps in
 * endFrame() for what is left of the frame.
 */
#include "platform/sdl/FramePacer.h"

#include <SDL.h>

namespace sdl {

FramePacer::FramePacer(bool vsync, double framesPerSecond) : frame_(1.0 / framesPerSecond), cap_(!vsync) {}

double FramePacer::now() const {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

float FramePacer::beginFrame() {
    const double t = now();
    const double dt = frameStart_ < 0 ? frame_ : t - frameStart_;
    frameStart_ = t;
    // Presenting "with vsync" that returns at once: cap the rate ourselves from then on.
    if (!cap_) {
        // At 60 frames per second, anything under about 8.3 ms counts as fast; one slower frame
        // restarts the count.
        fastFrames_ = dt < frame_ * 0.5 ? fastFrames_ + 1 : 0;
        if (fastFrames_ >= 30) cap_ = true;
    }
    return float(dt);
}

void FramePacer::endFrame() {
    if (!cap_ || frameStart_ < 0) return;
    const double left = frame_ - (now() - frameStart_);
    if (left > 0.001) SDL_Delay(Uint32(left * 1000.0));
}

void FramePacer::restart() {
    frameStart_ = -1;
}

}  // namespace sdl
