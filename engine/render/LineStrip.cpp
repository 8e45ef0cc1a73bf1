#include "engine/render/LineStrip.h"

#include <algorithm>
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

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Enough segments for a half circle of `radius` that the curve stays smooth.
int halfCircleSegments(float radius) {
    return std::clamp(int(radius * 0.5f), 4, 16);
}

// A fan of `radius` round `centre` from the unit direction `from`, turning by `angle` radians (positive
// is anticlockwise): a round end (half a turn) or the outer side of a round join.
void addFan(DrawList& out, Vec2 centre, Vec2 from, float angle, float radius, Rgba8 color) {
    if (radius < 0.5f) return;
    const int segments = std::max(1, int(std::ceil(float(halfCircleSegments(radius)) * std::fabs(angle) / 3.14159265f)));
    const Vec2 side = perpendicular(from);
    const uint32_t hub = out.addVertex({centre.x, centre.y, color, 0, 0});
    uint32_t prev = out.addVertex({centre.x + from.x * radius, centre.y + from.y * radius, color, 0, 0});
    for (int k = 1; k <= segments; ++k) {
        const float a = angle * float(k) / float(segments);
        const Vec2 d = from * std::cos(a) + side * std::sin(a);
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
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 side = perpendicular(normalized(kept_[i + 1] - kept_[i]));
        const float h0 = halfAt(i), h1 = halfAt(i + 1);
        const Rgba8 c0 = colorAt(i), c1 = colorAt(i + 1);
        const Vec2 a = kept_[i], b = kept_[i + 1];
        const uint32_t left0 = out.addVertex({a.x + side.x * h0, a.y + side.y * h0, c0, 0, 0});
        const uint32_t right0 = out.addVertex({a.x - side.x * h0, a.y - side.y * h0, c0, 0, 0});
        const uint32_t left1 = out.addVertex({b.x + side.x * h1, b.y + side.y * h1, c1, 0, 0});
        const uint32_t right1 = out.addVertex({b.x - side.x * h1, b.y - side.y * h1, c1, 0, 0});
        out.addTriangle(kNoTexture, left0, right0, right1);
        out.addTriangle(kNoTexture, left0, right1, left1);
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vec2 in = normalized(kept_[i] - kept_[i - 1]), outDir = normalized(kept_[i + 1] - kept_[i]);
        const float turn = std::atan2(cross(in, outDir), dot(in, outDir));   // anticlockwise is positive
        if (std::fabs(turn) < 1e-3f) continue;
        // A left turn opens a gap on the right side, and the other way round.
        const Vec2 from = turn > 0 ? perpendicular(in) * -1.0f : perpendicular(in);
        addFan(out, kept_[i], from, turn, halfAt(i), colorAt(i));
    }
    const Vec2 startOut = normalized(kept_[0] - kept_[1]), endOut = normalized(kept_[n - 1] - kept_[n - 2]);
    addFan(out, kept_[0], perpendicular(startOut) * -1.0f, 3.14159265f, 0.5f * startWidth, toRgba8(startColor));
    addFan(out, kept_[n - 1], perpendicular(endOut) * -1.0f, 3.14159265f, 0.5f * endWidth, toRgba8(endColor));
}

}  // namespace engine::render
