/*
 * Flattens the visible sprites of an object tree into layers and blends them on the CPU into one
 * RGBA picture. Layers are gathered and sorted by order first, and further lists can be merged in
 * before the painter is built. Each step then paints one band of rows of one layer into a
 * premultiplied float buffer, so the work can be spread over many calls. After the last layer, one
 * more step converts the buffer to 8-bit pixels and frees it.
 */
#include "garage/CarPortrait.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

namespace garage {

using engine::Rgba8;
using engine::Vec2;

namespace {

// Position and scale accumulated from the root down; rotation is not carried.
struct Placed {
    Vec2 at;
    Vec2 scale;
};

// The root's own position, scale and active flag are ignored, so layers come out in the root's
// local space. An inactive child drops its whole subtree, while a hidden sprite drops only its own
// layer.
void gather(const engine::SceneObject& o, Placed parent, bool isRoot, std::vector<PortraitLayer>& out) {
    if (!isRoot && !o.activeSelf()) return;
    Placed here = parent;
    if (!isRoot) {
        const engine::Vec3 p = o.localPosition(), s = o.localScale();
        // Example: under a parent at x = 2 with scale 0.5, a child at x = 4 with scale 2 lands at
        // x = 4 with scale 1.
        here.at = {parent.at.x + p.x * parent.scale.x, parent.at.y + p.y * parent.scale.y};
        here.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    }
    if (const auto* sr = o.getComponent<engine::SpriteRenderer>(); sr && sr->visible && sr->sprite &&
                                                                    sr->sprite->texture) {
        PortraitLayer l;
        l.texture = sr->sprite->texture;
        l.rect = sr->sprite->rect;
        l.pivot = sr->sprite->pivot;
        l.pixelsPerUnit = sr->sprite->pixelsPerUnit;
        l.at = here.at;
        l.scale = here.scale;
        l.tint = sr->color;
        l.flipX = sr->flipX;
        if (sr->mask && sr->mask->texture) {
            l.mask = sr->mask->texture;
            l.maskRect = sr->mask->rect;
        }
        l.order = sr->sortingOrder;
        out.push_back(std::move(l));
    }
    // Parents are added before their children and siblings in order; the stable sort later keeps
    // this order among layers of equal order.
    for (const auto& child : o.children()) gather(*child, here, false, out);
}

// Bilinear, premultiplied; transparent outside the rectangle.
struct Sample {
    float r, g, b, a;
};

// Coordinates count from the rectangle's corner, and anything outside reads as transparent, so
// neighbouring pictures in the same texture never bleed in and edges fade out. Colour is
// multiplied by alpha before filtering, so the colour of clear texels does not tint the edges.
Sample texel(const engine::Texture& t, const engine::IntRect& r, int x, int y) {
    if (x < 0 || y < 0 || x >= r.w || y >= r.h) return {0, 0, 0, 0};
    const Rgba8 p = t.row(r.y + y)[r.x + x];
    const float a = float(p.a) * (1.0f / 255);
    return {float(p.r) * (1.0f / 255) * a, float(p.g) * (1.0f / 255) * a, float(p.b) * (1.0f / 255) * a, a};
}

Sample bilinear(const engine::Texture& t, const engine::IntRect& r, float u, float v) {
    // Texel centres lie at half units: u = 2.5 reads texel 2 alone, u = 3 mixes texels 2 and 3
    // equally. Floor is needed below zero: u = 0.2 must start at texel -1, where a plain cast
    // would give 0.
    const float fx = u - 0.5f, fy = v - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float wx = fx - float(x0), wy = fy - float(y0);
    const Sample a = texel(t, r, x0, y0), b = texel(t, r, x0 + 1, y0), c = texel(t, r, x0, y0 + 1),
                 d = texel(t, r, x0 + 1, y0 + 1);
    auto mix = [&](float p, float q, float s, float w) {
        return (p * (1 - wx) + q * wx) * (1 - wy) + (s * (1 - wx) + w * wx) * wy;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

}  // namespace

std::vector<PortraitLayer> portraitLayers(const engine::SceneObject& root) {
    std::vector<PortraitLayer> out;
    gather(root, {{0, 0}, {1, 1}}, true, out);
    std::stable_sort(out.begin(), out.end(), [](const PortraitLayer& a, const PortraitLayer& b) { return a.order < b.order; });
    return out;
}

void mergeLayers(std::vector<PortraitLayer>& layers, std::vector<PortraitLayer> more) {
    for (auto& l : more) layers.push_back(std::move(l));
    // The sort is stable, so at equal order the added layers are drawn over those already in the
    // list.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const PortraitLayer& a, const PortraitLayer& b) { return a.order < b.order; });
}

PortraitPainter::PortraitPainter(std::vector<PortraitLayer> layers, PortraitFrame frame)
    : layers_(std::move(layers)), frame_(frame), premultiplied_(size_t(frame.width) * size_t(frame.height) * 4, 0.0f) {}

// `next_` and `row_` are the place to resume: paint returns the row to go on from, or -1 when the
// layer is complete. The conversion takes a call of its own, and calls after it change nothing.
bool PortraitPainter::step() {
    if (next_ < layers_.size()) {
        row_ = paint(layers_[next_], row_);
        if (row_ < 0) {
            ++next_;
            row_ = 0;
        }
    } else if (!finished_) {
        finish();
    }
    return done();
}

int PortraitPainter::paint(const PortraitLayer& l, int row) {
    const engine::Texture& tex = *l.texture;
    const float ppu = l.pixelsPerUnit;
    const float wPx = float(frame_.width) / frame_.world.w;    // portrait pixels per world unit
    const float hPx = float(frame_.height) / frame_.world.h;
    // The layer's world rectangle, then the portrait pixels it covers.
    const float sx = std::abs(l.scale.x), sy = std::abs(l.scale.y);
    // A layer with no extent is finished at once; the mapping back to texels below divides by
    // these scales.
    if (sx <= 0 || sy <= 0) return -1;
    const float left = l.at.x - l.pivot.x * float(l.rect.w) / ppu * sx;
    const float bottom = l.at.y - l.pivot.y * float(l.rect.h) / ppu * sy;
    const float right = left + float(l.rect.w) / ppu * sx, top = bottom + float(l.rect.h) / ppu * sy;
    const int px0 = std::max(0, int(std::floor((left - frame_.world.x) * wPx)));
    const int px1 = std::min(frame_.width, int(std::ceil((right - frame_.world.x) * wPx)));
    const float frameTop = frame_.world.y + frame_.world.h;
    // Portrait rows run from the top down while world y runs up: with the frame's top at 2, a
    // layer's top at 1.5 and 100 pixels per unit, painting starts at row 50. Taking the maximum
    // with `row` resumes after the bands already painted.
    const int py0 = std::max({0, row, int(std::floor((frameTop - top) * hPx))});
    const int layerEnd = std::min(frame_.height, int(std::ceil((frameTop - bottom) * hPx)));
    const int py1 = std::min(layerEnd, py0 + kRowsPerStep);
    const engine::Color tint = l.tint;
    for (int py = py0; py < py1; ++py) {
        // Sampling is at the pixel's centre, mapped back through world units to texels of the
        // sprite's rectangle.
        const float wy = frameTop - (float(py) + 0.5f) / hPx;
        const float v = (wy - bottom) / sy * ppu;
        float* dst = premultiplied_.data() + (size_t(py) * size_t(frame_.width) + size_t(px0)) * 4;
        for (int px = px0; px < px1; ++px, dst += 4) {
            const float wx = frame_.world.x + (float(px) + 0.5f) / wPx;
            float u = (wx - left) / sx * ppu;
            if (l.flipX) u = float(l.rect.w) - u;
            Sample s = bilinear(tex, l.rect, u, v);
            if (l.mask) {
                // The mask is read at the same u and v, after the flip, counted from the corner of
                // its own rectangle. Beyond that rectangle it reads 0 and hides the sprite.
                const float m = bilinear(*l.mask, l.maskRect, u, v).a;
                s = {s.r * m, s.g * m, s.b * m, s.a * m};
            }
            const float a = s.a * tint.a;
            if (a <= 0) continue;
            const float keep = 1 - a;
            // The sample already holds its own alpha, so only the tint's alpha is multiplied in.
            // Half-transparent red over opaque white gives red 0.5 + 0.5 = 1, green and blue 0.5,
            // alpha 1.
            dst[0] = s.r * tint.r * tint.a + dst[0] * keep;
            dst[1] = s.g * tint.g * tint.a + dst[1] * keep;
            dst[2] = s.b * tint.b * tint.a + dst[2] * keep;
            dst[3] = a + dst[3] * keep;
        }
    }
    // A layer wholly above or below the frame has no rows left here, so it returns -1 on its first
    // call.
    return py1 < layerEnd ? py1 : -1;
}

void PortraitPainter::finish() {
    pixels_.resize(size_t(frame_.width) * size_t(frame_.height));
    const float* src = premultiplied_.data();
    for (Rgba8& p : pixels_) {
        const float a = src[3];
        // Dividing by alpha restores the plain colour; where nothing was painted, the factor 0
        // avoids a division by zero and gives transparent black.
        const float un = a > 0 ? 1.0f / a : 0.0f;
        p = engine::toRgba8({src[0] * un, src[1] * un, src[2] * un, a});
        src += 4;
    }
    premultiplied_.clear();
    premultiplied_.shrink_to_fit();
    finished_ = true;
}

}  // namespace garage
