#include "engine/render/LineStrip.h"

#include <cmath>

namespace engine::render {

namespace {

Vec2 normalized(Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0 ? v / len : Vec2{};
}

Vec2 perpendicular(Vec2 d) {
    return {-d.y, d.x};
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

void LineStrip::add(DrawList& out, const std::vector<Vec2>& points, float startWidth, float endWidth, Color startColor,
                    Color endColor) {
    kept_.clear();
    for (const Vec2& p : points) {
        if (!kept_.empty()) {
            const Vec2 d = p - kept_.back();
            if (d.x * d.x + d.y * d.y < 1e-4f) continue;
        }
        kept_.push_back(p);
    }
    const size_t n = kept_.size();
    if (n < 2) return;

    along_.assign(n, 0);
    float total = 0;
    for (size_t i = 1; i < n; ++i) {
        const Vec2 d = kept_[i] - kept_[i - 1];
        total += std::sqrt(d.x * d.x + d.y * d.y);
        along_[i] = total;
    }
    for (float& a : along_) a /= total;

    uint32_t prevLeft = 0, prevRight = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 in = i > 0 ? normalized(kept_[i] - kept_[i - 1]) : normalized(kept_[1] - kept_[0]);
        const Vec2 outDir = i + 1 < n ? normalized(kept_[i + 1] - kept_[i]) : in;
        const Vec2 nIn = perpendicular(in), nOut = perpendicular(outDir);
        Vec2 miter = normalized(nIn + nOut);
        if (miter == Vec2{}) miter = nIn;  // the strip turns straight back
        // Half the width across the corner, kept within twice the half-width at sharp turns.
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * along_[i]);
        const float c = std::max(dot(miter, nIn), 0.5f);
        const Vec2 offset = miter * (half / c);
        const Rgba8 color = toRgba8(Color::lerp(startColor, endColor, along_[i]));
        const Vec2 p = kept_[i];
        const uint32_t left = out.addVertex({p.x + offset.x, p.y + offset.y, color, 0, 0});
        const uint32_t right = out.addVertex({p.x - offset.x, p.y - offset.y, color, 0, 0});
        if (i > 0) {
            out.addTriangle(kNoTexture, prevLeft, prevRight, right);
            out.addTriangle(kNoTexture, prevLeft, right, left);
        }
        prevLeft = left;
        prevRight = right;
    }
}

}  // namespace engine::render
