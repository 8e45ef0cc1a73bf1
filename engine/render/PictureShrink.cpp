#include "engine/render/PictureShrink.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// The source texels an output texel covers along one axis, with the share of each.
struct Span {
    int first, count;
    float weight[4];
};

// `from` texels onto `to` (<= from): each output texel covers from / to of them (at most 2 plus two
// partial ones while the scale stays at or above a half; further down the spans are cut at four texels,
// which a picture for the capped frame never needs).
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    const double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = std::min(double(from), (i + 1) * step);
        Span& s = out[size_t(i)];
        s.first = int(std::floor(a));
        s.count = 0;
        for (int k = s.first; k < from && k < b && s.count < 4; ++k) {
            const double lo = std::max(a, double(k)), hi = std::min(b, double(k + 1));
            s.weight[s.count++] = float((hi - lo) / step);
        }
    }
    return out;
}

}  // namespace

float copyScale(int screenWidth, int screenHeight, int drawnWidth, int drawnHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    const float scale = std::min(float(drawnWidth) / float(screenWidth), float(drawnHeight) / float(screenHeight));
    return scale < 0.95f ? std::max(scale, 0.5f) : 1.0f;
}

IntRect shrunkSize(const Texture& picture, float scale) {
    const int w = std::clamp(int(std::ceil(float(picture.width()) * scale)), 1, picture.width());
    const int h = std::clamp(int(std::ceil(float(picture.height()) * scale)), 1, picture.height());
    return {0, 0, w, h};
}

void shrinkPicture(const Texture& picture, int width, int height, std::vector<Rgba8>& out) {
    const std::vector<Span> xs = spans(picture.width(), width), ys = spans(picture.height(), height);
    out.assign(size_t(width) * size_t(height), Rgba8{});
    // Alpha-weighted sums of one output row: r, g, b times alpha, and alpha.
    std::vector<float> sum(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& sy = ys[size_t(y)];
        for (int j = 0; j < sy.count; ++j) {
            const Rgba8* src = picture.uploadRow(sy.first + j);
            const float wy = sy.weight[j];
            for (int x = 0; x < width; ++x) {
                const Span& sx = xs[size_t(x)];
                float* acc = &sum[size_t(x) * 4];
                for (int i = 0; i < sx.count; ++i) {
                    const Rgba8 p = src[sx.first + i];
                    const float wa = wy * sx.weight[i] * float(p.a);
                    acc[0] += wa * float(p.r);
                    acc[1] += wa * float(p.g);
                    acc[2] += wa * float(p.b);
                    acc[3] += wa;
                }
            }
        }
        Rgba8* dst = out.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const float* acc = &sum[size_t(x) * 4];
            if (acc[3] <= 0) continue;
            const auto byte = [](float v) { return uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            dst[x] = {byte(acc[0] / acc[3]), byte(acc[1] / acc[3]), byte(acc[2] / acc[3]), byte(acc[3])};
        }
    }
}

}  // namespace engine::render
