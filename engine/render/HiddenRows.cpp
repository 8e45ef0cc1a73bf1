#include "engine/render/HiddenRows.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Positions of an upright quad agree to far less than a pixel; tiles laid side by side meet closer still.
constexpr float kSame = 1e-3f;
constexpr float kTouch = 1e-2f;

DrawVertex lerp(const DrawVertex& a, const DrawVertex& b, float t) {
    // Colours too: a quad shaded from one edge to the other keeps its shading where it is cut.
    const auto level = [t](uint8_t p, uint8_t q) { return uint8_t(std::lround(float(p) + (float(q) - float(p)) * t)); };
    const Rgba8 color{level(a.color.r, b.color.r), level(a.color.g, b.color.g), level(a.color.b, b.color.b),
                      level(a.color.a, b.color.a)};
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, color, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

}  // namespace

void HiddenRows::cover(float top, float bottom, float left, float right) {
    // Rows whose every pixel centre lies inside.
    const int r0 = std::max(0, int(std::ceil(top - 0.5f))), r1 = std::min(height_, int(std::ceil(bottom - 0.5f)));
    // A quad from 10.2 to 12.6 covers rows 10 to 12, whose centres are 10.5, 11.5 and 12.5.
    for (int r = r0; r < r1; ++r) {
        if (hidden_[size_t(r)]) continue;
        float& l = left_[size_t(r)];
        float& rt = right_[size_t(r)];
        if (l > rt) {
            l = left;
            rt = right;
        } else if (left <= rt + kTouch && right >= l - kTouch) {
            l = std::min(l, left);
            rt = std::max(rt, right);
        } else if (right - left > rt - l) {
            // A row remembers one span, so of two that do not touch the wider stays; forgetting
            // the other only misses a saving.
            l = left;
            rt = right;
        }
        hidden_[size_t(r)] = l <= 0.5f && rt >= float(width_) - 0.5f;
    }
}

void HiddenRows::trim(DrawList& list) {
    width_ = list.width();
    height_ = list.height();
    if (width_ <= 0 || height_ <= 0) return;
    left_.assign(size_t(height_), 1.0f);
    right_.assign(size_t(height_), 0.0f);
    hidden_.assign(size_t(height_), 0);
    const auto& quads = list.quads();
    for (size_t q = quads.size(); q-- > 0;) {
        DrawVertex* v = &list.vertex(quads[q].firstVertex);
        // Upright: edge A (v0, v1) and edge B (v3, v2) level, the sides plumb.
        if (std::abs(v[0].y - v[1].y) > kSame || std::abs(v[3].y - v[2].y) > kSame ||
            std::abs(v[0].x - v[3].x) > kSame || std::abs(v[1].x - v[2].x) > kSame || std::abs(v[0].y - v[3].y) < kSame)
            continue;
        const float ya = v[0].y, yb = v[3].y;
        const float top = std::min(ya, yb), bottom = std::max(ya, yb);
        const float left = std::min(v[0].x, v[1].x), right = std::max(v[0].x, v[1].x);

        // Hidden rows at the bottom, then at the top (rows whose centres the quad covers).
        float newTop = top, newBottom = bottom;
        int r = std::min(height_ - 1, int(std::ceil(bottom - 0.5f)) - 1);
        const int lastRow = r;
        while (r >= 0 && float(r) + 0.5f >= top && hidden_[size_t(r)]) --r;
        // With bottom at 20 and rows 15 to 19 hidden, r stops at 14 and the new bottom is 15. A
        // wholly hidden quad shrinks to zero height.
        if (r < lastRow) newBottom = std::max(top, float(r + 1));
        r = std::max(0, int(std::ceil(top - 0.5f)));
        const int firstRow = r;
        while (r < height_ && float(r) + 0.5f < newBottom && hidden_[size_t(r)]) ++r;
        if (r > firstRow) newTop = std::min(newBottom, float(r));
        if (newTop != top || newBottom != bottom) {
            const DrawVertex a0 = v[0], a1 = v[1], b0 = v[3], b1 = v[2];
            const float span = yb - ya;
            // Either edge may be the upper one, so both cuts are fractions of the way from A to B.
            // With A at 100, B at 0 and a new top of 20, ta is 0 and tb is 0.8.
            const float ta = ((ya == top ? newTop : newBottom) - ya) / span;
            const float tb = ((yb == top ? newTop : newBottom) - ya) / span;
            v[0] = lerp(a0, b0, ta);
            v[1] = lerp(a1, b1, ta);
            v[3] = lerp(a0, b0, tb);
            v[2] = lerp(a1, b1, tb);
        }
        // Must follow the trimming, or the quad would hide itself. The uncut extent is fine, since
        // the rows cut off are hidden already.
        if (!quads[q].blend) cover(top, bottom, left, right);
    }
}

}  // namespace engine::render
