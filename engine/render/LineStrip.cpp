/*
 * Turns a polyline into triangles in three passes: drop points that nearly repeat the last kept
 * one, measure how far along the strip each kept point lies, then emit a left and a right vertex
 * per point, joined to the previous pair by two triangles. Half discs then close both ends. The
 * member buffers are scratch space refilled by each add(), so one object can draw many lines in
 * turn.
 */
#include "engine/render/LineStrip.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// A zero vector stays zero instead of dividing by zero; the corner code relies on that to notice a
// full reversal.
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

// A half disc of `radius` round `centre`, bulging toward `outward` (a unit vector): the round end a finger
// leaves. Its straight side is the strip's end edge; enough segments that the curve stays smooth.
void addRoundEnd(DrawList& out, Vec2 centre, Vec2 outward, float radius, Rgba8 color) {
    if (radius < 0.5f) return;
    // One segment per two pixels of radius: a radius of 20 gives 10, while small ends get 4 and
    // large ones at most 16.
    const int segments = std::clamp(int(radius * 0.5f), 4, 16);
    const Vec2 side = perpendicular(outward);
    const uint32_t hub = out.addVertex({centre.x, centre.y, color, 0, 0});
    uint32_t prev = out.addVertex({centre.x + side.x * radius, centre.y + side.y * radius, color, 0, 0});
    for (int k = 1; k <= segments; ++k) {
        // The angle runs half a turn, from `side` through `outward` to the opposite side, as a fan
        // round the hub.
        const float a = 3.14159265f * float(k) / float(segments);
        const Vec2 d = side * std::cos(a) + outward * std::sin(a);
        const uint32_t next = out.addVertex({centre.x + d.x * radius, centre.y + d.y * radius, color, 0, 0});
        out.addTriangle(kNoTexture, hub, prev, next);
        prev = next;
    }
}

}  // namespace

void LineStrip::add(DrawList& out, const std::vector<Vec2>& points, float startWidth, float endWidth, Color startColor,
                    Color endColor) {
    kept_.clear();
    for (const Vec2& p : points) {
        if (!kept_.empty()) {
            const Vec2 d = p - kept_.back();
            // Distance is taken from the last kept point, so a run of tiny steps still yields a
            // point once it adds up.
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
    // At least two separate points remain here, so the total is above zero.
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
        // The cosine of half the turn. At a right angle it is about 0.71, so a half-width of 5
        // reaches 7.07 along the mitre and the edges stay parallel. The floor of 0.5 takes effect
        // for turns beyond 120 degrees.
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
    addRoundEnd(out, kept_[0], normalized(kept_[0] - kept_[1]), 0.5f * startWidth, toRgba8(startColor));
    addRoundEnd(out, kept_[n - 1], normalized(kept_[n - 1] - kept_[n - 2]), 0.5f * endWidth, toRgba8(endColor));
}

}  // namespace engine::render
