/*
 * Judges frame times in blocks of kWindow, steps down when a block's median is too slow, and fits
 * the screen into the pixel budget of the step reached.
 */
#include "engine/render/DrawingSizeCap.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

void DrawingSizeCap::frameTook(double seconds) {
    if (step_ == kSteps || !enabled_ || seconds > kHitchSeconds || seconds < 0) return;
    window_[size_t(count_)] = seconds;
    if (++count_ < kWindow) return;
    count_ = 0;
    auto middle = window_.begin() + kWindow / 2;
    std::nth_element(window_.begin(), middle, window_.end());
    if (*middle > (step_ == 0 ? kSlowFrameSeconds : kStillSlowSeconds)) ++step_;
}

DrawingSizeCap::Size DrawingSizeCap::drawingSize(int width, int height) const {
    const double pixels = double(width) * double(height);
    const double most = capped() ? kStepPixels[step_ - 1] : pixels;
    if (pixels <= most) return {width, height};
    // The root spreads the area ratio over both sides: 2560 x 1440 at step 1 has a ratio of 0.25,
    // so the scale is 0.5.
    const double scale = std::sqrt(most / pixels);
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

}  // namespace engine::render
