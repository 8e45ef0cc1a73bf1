#include "engine/render/DrawingSizeCap.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

void DrawingSizeCap::frameTook(double seconds) {
    if (engaged_ || !enabled_ || seconds > kHitchSeconds || seconds < 0) return;
    sum_ += seconds;
    if (++count_ < kWindow) return;
    engaged_ = sum_ / count_ > kSlowFrameSeconds;
    sum_ = 0;
    count_ = 0;
}

DrawingSizeCap::Size DrawingSizeCap::drawingSize(int width, int height) const {
    const double pixels = double(width) * double(height);
    if (!capped() || pixels <= kCappedPixels) return {width, height};
    const double scale = std::sqrt(kCappedPixels / pixels);
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

}  // namespace engine::render
