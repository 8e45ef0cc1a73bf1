/*
 * Adds up, batch by batch, the area of each triangle after clipping it to the screen, and divides
 * by the screen's area. Overlaps count every time, so two opaque full-screen quads give a drawn
 * figure of 2 and a blended one of 0.
 */
#include "engine/render/Overdraw.h"

#include <cmath>

namespace engine::render {

namespace {

// The area of a triangle clipped to the rectangle [0, w] x [0, h] (clipped edge by edge).
double clippedArea(Vec2 a, Vec2 b, Vec2 c, float w, float h) {
    // Clipping a convex shape by one side adds at most one corner, so four sides turn 3 corners
    // into at most 7.
    Vec2 buf[2][9];
    int n = 3;
    buf[0][0] = a;
    buf[0][1] = b;
    buf[0][2] = c;
    int cur = 0;
    for (int side = 0; side < 4 && n > 0; ++side) {
        const auto inside = [&](Vec2 p) {
            switch (side) {
                case 0: return p.x >= 0;
                case 1: return p.x <= w;
                case 2: return p.y >= 0;
                default: return p.y <= h;
            }
        };
        // Called only when p and q lie on different sides of the edge, so the divisor is not zero.
        const auto cross = [&](Vec2 p, Vec2 q) {
            const float t = side == 0 ? (0 - p.x) / (q.x - p.x)
                          : side == 1 ? (w - p.x) / (q.x - p.x)
                          : side == 2 ? (0 - p.y) / (q.y - p.y)
                                      : (h - p.y) / (q.y - p.y);
            return p + (q - p) * t;
        };
        // The two buffers swap roles after each side, the output of one being the input of the
        // next.
        const Vec2* in = buf[cur];
        Vec2* out = buf[1 - cur];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2 p = in[i], q = in[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) out[m++] = p;
            if (pin != qin) out[m++] = cross(p, q);
        }
        n = m;
        cur = 1 - cur;
    }
    // Shoelace formula: the sign follows the winding, hence the absolute value on return. A
    // triangle clipped away entirely sums to zero.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = buf[cur][i], q = buf[cur][(i + 1) % n];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::abs(area) * 0.5;
}

}  // namespace

Overdraw measureOverdraw(const DrawList& list) {
    Overdraw out;
    const double screen = double(list.width()) * double(list.height());
    // An empty screen reports zeros rather than dividing by zero.
    if (screen <= 0) return out;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (const DrawBatch& batch : list.batches()) {
        double area = 0;
        for (uint32_t i = batch.firstIndex; i + 3 <= batch.firstIndex + batch.indexCount; i += 3) {
            const DrawVertex &a = v[size_t(idx[i])], &b = v[size_t(idx[i + 1])], &c = v[size_t(idx[i + 2])];
            area += clippedArea({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, float(list.width()), float(list.height()));
        }
        out.drawn += area / screen;
        if (batch.blend) out.blended += area / screen;
    }
    return out;
}

}  // namespace engine::render
