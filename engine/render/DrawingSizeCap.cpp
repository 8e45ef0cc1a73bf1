/*
 * Decides from frame times when a renderer should draw fewer pixels. frameTook() fills a window of
 * times and moves step_ on by one when the window proves slow; drawingSize() turns the step into a
 * size.
 */
#include "engine/render/DrawingSizeCap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine::render {

void DrawingSizeCap::frameTook(double seconds) {
    if (step_ == kSteps || !enabled_ || seconds < 0) return;
    // Only the first of a run of long frames is left out; lastWasLong_ lets the ones after it
    // count.
    const bool hitch = seconds > kHitchSeconds && !lastWasLong_;
    lastWasLong_ = seconds > kHitchSeconds;
    if (hitch) return;
    window_[size_t(count_)] = seconds;
    windowSeconds_ += seconds;
    // (A little room, so that sixty frames of 0.1 s make a window's 6 s whatever their rounding.)
    if (++count_ < kWindow && windowSeconds_ < kWindowSeconds - 1e-6) return;
    const int n = count_;
    count_ = 0;
    windowSeconds_ = 0;
    const auto begin = window_.begin(), end = window_.begin() + n;
    const double slow = step_ == 0 ? kSlowFrameSeconds : paced_ ? kLateFrameSeconds : kStillSlowSeconds;
    if (paced_) {
        const auto late = std::count_if(begin, end, [slow](double s) { return s > slow; });
        // In a full window of 120 frames it takes 13 late ones to be slow; a window that is not
        // slow sets the count back to 0.
        slowWindows_ = double(late) > kLateShare * n ? slowWindows_ + 1 : 0;
        // Most frames late: the median is slow, as for frames timed by their work.
        if (slowWindows_ < 2 && late <= n / 2) return;
        slowWindows_ = 0;
        ++step_;
        return;
    }
    auto middle = begin + n / 2;
    std::nth_element(begin, middle, end);
    if (*middle > slow) ++step_;
}

bool DrawingSizeCap::softwareDevice(std::string_view device) {
    std::string lower(device);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

DrawingSizeCap::Size DrawingSizeCap::drawingSize(int width, int height) const {
    const double pixels = double(width) * double(height);
    const double most = capped() ? kStepPixels[step_ - 1] : pixels;
    if (pixels <= most) return {width, height};
    // Scaling both sides by the root of the pixel ratio keeps the proportions: 1920 x 1080 at the
    // first step scales by 2/3 to 1280 x 720.
    const double scale = std::sqrt(most / pixels);
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

}  // namespace engine::render
