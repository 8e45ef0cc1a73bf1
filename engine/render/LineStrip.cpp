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

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Enough segments for a half circle of `radius` that the curve stays smooth.
int halfCircleSegments(float radius) {
    return std::clamp(int(radius * 0.5f), 4, 16);
}

// A fan of `radius` round `centre` from the unit direction `from`, turning by `angle` radians (positive
// is anticlockwise): a round end (half a turn) or the outer side of a round join. Each step turns the
// last direction by the same small rotation, so the fan costs no sine or cosine per point.
void addFan(DrawList& out, Vec2 centre, Vec2 from, float angle, float radius, Rgba8 color) {
    if (radius < 0.5f) return;
    const int segments = std::max(1, int(std::ceil(float(halfCircleSegments(radius)) * std::fabs(angle) / 3.14159265f)));
    const float step = angle / float(segments), c = std::cos(step), s = std::sin(step);
    const uint32_t hub = out.addVertex({centre.x, centre.y, color, 0, 0});
    Vec2 d = from;
    uint32_t prev = out.addVertex({centre.x + d.x * radius, centre.y + d.y * radius, color, 0, 0});
    for (int k = 1; k <= segments; ++k) {
        d = {d.x * c - d.y * s, d.x * s + d.y * c};
        const uint32_t next = out.addVertex({centre.x + d.x * radius, centre.y + d.y * radius, color, 0, 0});
        out.addTriangle(kNoTexture, hub, prev, next);
        prev = next;
    }
}

// The outer side of a round join: a fan round `centre` from the corner vertex `first` (in direction
// `from`) turning to the corner vertex `last`, by the angle whose cosine and sine are `c` and `s` (the
// sine's sign is the turn's side). The angle is halved until each step's chord lies within a quarter of
// a pixel of the arc: square roots only, no trigonometry, as a stroke has a join at every point.
void addJoin(DrawList& out, Vec2 centre, Vec2 from, float c, float s, float radius, Rgba8 color, uint32_t first,
             uint32_t last) {
    int segments = 1;
    float sn = std::fabs(s);
    while (segments < 32 && radius * (1 - c) > 1.0f) {
        sn = std::sqrt(std::max(0.0f, (1 - c) * 0.5f));
        c = std::sqrt(std::max(0.0f, (1 + c) * 0.5f));
        segments *= 2;
    }
    if (s < 0) sn = -sn;
    const uint32_t hub = out.addVertex({centre.x, centre.y, color, 0, 0});
    Vec2 d = from;
    uint32_t prev = first;
    for (int k = 1; k < segments; ++k) {
        d = {d.x * c - d.y * sn, d.x * sn + d.y * c};
        const uint32_t next = out.addVertex({centre.x + d.x * radius, centre.y + d.y * radius, color, 0, 0});
        out.addTriangle(kNoTexture, hub, prev, next);
        prev = next;
    }
    out.addTriangle(kNoTexture, hub, prev, last);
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

    // Each segment is a band of its own; at a corner the outer side is closed by a wedge of a circle,
    // so a sharp turn stays as round as the ends and no corner sticks out.
    const auto halfAt = [&](size_t i) { return 0.5f * (startWidth + (endWidth - startWidth) * along_[i]); };
    const auto colorAt = [&](size_t i) { return toRgba8(Color::lerp(startColor, endColor, along_[i])); };
    uint32_t lastLeft = 0, lastRight = 0;   // the end corners of the band before
    Vec2 in{};
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 dir = normalized(kept_[i + 1] - kept_[i]);
        const Vec2 side = perpendicular(dir);
        const float h0 = halfAt(i), h1 = halfAt(i + 1);
        const Rgba8 c0 = colorAt(i), c1 = colorAt(i + 1);
        const Vec2 a = kept_[i], b = kept_[i + 1];
        const uint32_t left0 = out.addVertex({a.x + side.x * h0, a.y + side.y * h0, c0, 0, 0});
        const uint32_t right0 = out.addVertex({a.x - side.x * h0, a.y - side.y * h0, c0, 0, 0});
        const uint32_t left1 = out.addVertex({b.x + side.x * h1, b.y + side.y * h1, c1, 0, 0});
        const uint32_t right1 = out.addVertex({b.x - side.x * h1, b.y - side.y * h1, c1, 0, 0});
        out.addTriangle(kNoTexture, left0, right0, right1);
        out.addTriangle(kNoTexture, left0, right1, left1);
        if (i > 0) {
            // A gentle bend leaves a gap on its outer side narrower than half a pixel: nothing to fill.
            const float sine = cross(in, dir), cosine = dot(in, dir);
            // A left turn (anticlockwise, positive sine) opens a gap on the right side, and the other way round.
            if (cosine <= 0 || std::fabs(sine) * h0 >= 0.5f) {
                if (sine > 0) addJoin(out, a, perpendicular(in) * -1.0f, cosine, sine, h0, c0, lastRight, right0);
                else addJoin(out, a, perpendicular(in), cosine, sine, h0, c0, lastLeft, left0);
            }
        }
        lastLeft = left1, lastRight = right1;
        in = dir;
    }
    const Vec2 startOut = normalized(kept_[0] - kept_[1]), endOut = normalized(kept_[n - 1] - kept_[n - 2]);
    addFan(out, kept_[0], perpendicular(startOut) * -1.0f, 3.14159265f, 0.5f * startWidth, toRgba8(startColor));
    addFan(out, kept_[n - 1], perpendicular(endOut) * -1.0f, 3.14159265f, 0.5f * endWidth, toRgba8(endColor));
}

}  // namespace engine::render
