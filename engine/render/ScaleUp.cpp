#include "engine/render/ScaleUp.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::render {

namespace {

std::vector<int>::size_type n(int v) {
    return std::vector<int>::size_type(std::max(v, 0));
}

// Where each output pixel's centre falls among the source pixels' centres.
void taps(int src, int dst, auto& out) {
    out.resize(n(dst));
    for (int i = 0; i < dst; ++i) {
        const double at = std::clamp((i + 0.5) * src / dst - 0.5, 0.0, double(src - 1));
        int first = std::min(int(at), src - 2);
        out[size_t(i)] = {first, uint32_t(std::lround((at - first) * 256))};
    }
}

// Two pixels mixed, `w` of 256 of the second; bytes 0 and 2 ride together, then byte 1.
inline uint32_t mix(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t k = 256 - w;
    const uint32_t rb = (((p & 0xff00ffu) * k + (q & 0xff00ffu) * w + 0x800080u) >> 8) & 0xff00ffu;
    const uint32_t g = (((p & 0xff00u) * k + (q & 0xff00u) * w + 0x8000u) >> 8) & 0xff00u;
    return rb | g;
}

}  // namespace

void ScaleUp::prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    taps(srcWidth, dstWidth, columns_);
    taps(srcHeight, dstHeight, rows_);
    for (Rows& r : scratch_) {
        r.upper.resize(n(dstWidth));
        r.lower.resize(n(dstWidth));
        r.upperRow = r.lowerRow = -1;
    }
}

void ScaleUp::across(const uint32_t* srcRow, std::vector<uint32_t>& out) const {
    const Tap* t = columns_.data();
    uint32_t* o = out.data();
    for (size_t x = 0, w = columns_.size(); x < w; ++x) o[x] = mix(srcRow[t[x].first], srcRow[t[x].first + 1], t[x].weight);
}

void ScaleUp::run(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int rowBegin, int rowEnd, int part) {
    Rows& r = scratch_[part];
    r.upperRow = r.lowerRow = -1;  // the source may be a new frame
    const size_t width = columns_.size();
    for (int y = rowBegin; y < rowEnd; ++y) {
        const Tap tap = rows_[size_t(y)];
        // Rows run downwards, so the lower row of one output row is often the upper row of the next.
        if (r.upperRow != tap.first) {
            if (r.lowerRow == tap.first) {
                std::swap(r.upper, r.lower);
                std::swap(r.upperRow, r.lowerRow);
            } else {
                across(src + size_t(tap.first) * size_t(srcPitch), r.upper);
                r.upperRow = tap.first;
            }
        }
        if (r.lowerRow != tap.first + 1) {
            across(src + size_t(tap.first + 1) * size_t(srcPitch), r.lower);
            r.lowerRow = tap.first + 1;
        }
        uint32_t* o = dst + size_t(y) * size_t(dstPitch);
        const uint32_t* a = r.upper.data();
        const uint32_t* b = r.lower.data();
        for (size_t x = 0; x < width; ++x) o[x] = mix(a[x], b[x], tap.weight) | 0xff000000u;
    }
}

}  // namespace engine::render
