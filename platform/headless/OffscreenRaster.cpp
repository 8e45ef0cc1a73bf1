/*
 * Turns a draw list into RGBA pixels on the CPU. rasterise() clears the target and walks the
 * batches in list order, which matters because blending reads what earlier triangles left. Each
 * index triple goes to fillTriangle(), which finds the pixels whose centres it covers,
 * interpolates colour and texture coordinates, and writes or blends the result. Colours are floats
 * from 0 to 1 in between and bytes in the target.
 */
#include "platform/headless/OffscreenRaster.h"

#include <algorithm>
#include <cmath>

namespace headless {

namespace {

using engine::Rgba8;
using engine::Texture;
using engine::render::DrawVertex;

// Colour is not premultiplied by alpha; the blend step does that multiplication.
struct Rgbaf {
    float r, g, b, a;
};

Rgbaf sampleBilinear(const Texture& tex, float u, float v) {
    const int w = tex.width(), h = tex.height();
    // Texel centres lie at half positions, hence the 0.5. With a width of 4, u = 0.5 gives tx =
    // 1.5: texels 1 and 2, half each.
    const float tx = u * float(w) - 0.5f, ty = v * float(h) - 0.5f;
    const float fx0 = std::floor(tx), fy0 = std::floor(ty);
    const float fx = tx - fx0, fy = ty - fy0;
    // Clamping repeats the border texel: u = 0 gives a floor of -1, and both neighbours become
    // texel 0.
    const int x0 = std::clamp(int(fx0), 0, w - 1), x1 = std::clamp(int(fx0) + 1, 0, w - 1);
    const int y0 = std::clamp(int(fy0), 0, h - 1), y1 = std::clamp(int(fy0) + 1, 0, h - 1);
    const Rgba8 a = tex.row(y0)[x0], b = tex.row(y0)[x1], c = tex.row(y1)[x0], d = tex.row(y1)[x1];
    const float wa = (1 - fx) * (1 - fy), wb = fx * (1 - fy), wc = (1 - fx) * fy, wd = fx * fy;
    return {(a.r * wa + b.r * wb + c.r * wc + d.r * wd) / 255.0f, (a.g * wa + b.g * wb + c.g * wc + d.g * wd) / 255.0f,
            (a.b * wa + b.b * wb + c.b * wc + d.b * wd) / 255.0f, (a.a * wa + b.a * wb + c.a * wc + d.a * wd) / 255.0f};
}

// 0..1 to a byte, rounding half up (as toByte does for these non-negative values), without a library call.
inline uint8_t byteOf(float c) {
    // The cap keeps values above 1 from wrapping around in the byte; 0.5 becomes 128.
    return uint8_t(std::min(255.0f, c * 255.0f + 0.5f));
}

// Exactly one of the two triangles that share an edge owns the pixels on it: the edges are walked
// in opposite directions, and this holds for one direction of each pair.
bool ownsEdge(double dx, double dy) {
    // For a level edge, a step of (-3, 0) owns its pixels and (3, 0) does not.
    return dy > 0 || (dy == 0 && dx < 0);
}

void fillTriangle(const DrawVertex& p0, const DrawVertex& p1In, const DrawVertex& p2In, const Texture* tex, bool blend,
                  int width, int height, Rgba8* target) {
    const DrawVertex* v[3] = {&p0, &p1In, &p2In};
    const auto edge = [](const DrawVertex& a, const DrawVertex& b, double px, double py) {
        return (double(b.x) - a.x) * (py - a.y) - (double(b.y) - a.y) * (px - a.x);
    };
    // Twice the triangle's area, its sign giving the winding. Zero is rejected before the division
    // below; a negative one is turned round by swapping two vertices, so both windings are drawn
    // and inside means three non-negative edge values.
    double area = edge(*v[0], *v[1], v[2]->x, v[2]->y);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    const double minX = std::min({v[0]->x, v[1]->x, v[2]->x}), maxX = std::max({v[0]->x, v[1]->x, v[2]->x});
    const double minY = std::min({v[0]->y, v[1]->y, v[2]->y}), maxY = std::max({v[0]->y, v[1]->y, v[2]->y});
    // Clipped to the target, so the row writes below stay within the buffer.
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(width - 1, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(height - 1, int(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;

    // Edge k runs from v[k] to v[k+1]; its function is the barycentric weight of the opposite vertex.
    bool owns[3];
    for (int k = 0; k < 3; ++k) {
        const DrawVertex& a = *v[k];
        const DrawVertex& b = *v[(k + 1) % 3];
        owns[k] = ownsEdge(double(b.x) - a.x, double(b.y) - a.y);
    }
    // The three edge values add up to area, so scaling by this makes the weights add up to 1.
    const float inv = float(1.0 / area);
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5;
        Rgba8* row = target + size_t(y) * size_t(width);
        // Each edge function is linear along the row: the covered span, a pixel wider each way; the
        // exact test below decides its ends.
        double lo = x0, hi = x1;
        for (int k = 0; k < 3; ++k) {
            const DrawVertex& a = *v[k];
            const DrawVertex& b = *v[(k + 1) % 3];
            // Along the row the edge value is at0 + slope * px, and the 0.5 turns a pixel centre
            // into an index. With at0 = -6 and slope = 2 it crosses zero at px = 3, index 2.5, so
            // lo becomes 2 - 1 = 1; the first centre inside is pixel 3. A level edge with the row
            // on its outer side empties the span.
            const double slope = -(double(b.y) - a.y), at0 = edge(a, b, 0.0, py);
            if (slope > 0)
                lo = std::max(lo, std::floor(-at0 / slope - 0.5) - 1);
            else if (slope < 0)
                hi = std::min(hi, std::ceil(-at0 / slope - 0.5) + 1);
            else if (at0 < 0)
                hi = lo - 1;
        }
        for (int x = int(lo); x <= int(hi); ++x) {
            const double px = x + 0.5;
            const double e0 = edge(*v[1], *v[2], px, py);  // weight of v[0]
            const double e1 = edge(*v[2], *v[0], px, py);  // weight of v[1]
            const double e2 = edge(*v[0], *v[1], px, py);  // weight of v[2]
            if (e0 < 0 || e1 < 0 || e2 < 0) continue;
            // A centre exactly on an edge counts only if this triangle owns that edge; otherwise
            // two neighbours would both blend the pixel. The flags are indexed by edge, so e0,
            // opposite v[0], goes with edge 1.
            if ((e0 == 0 && !owns[1]) || (e1 == 0 && !owns[2]) || (e2 == 0 && !owns[0])) continue;
            const float w0 = float(e0) * inv, w1 = float(e1) * inv, w2 = float(e2) * inv;
            const auto mix = [&](uint8_t a, uint8_t b, uint8_t c) { return (a * w0 + b * w1 + c * w2) / 255.0f; };
            Rgbaf src{
                mix(v[0]->color.r, v[1]->color.r, v[2]->color.r), mix(v[0]->color.g, v[1]->color.g, v[2]->color.g),
                mix(v[0]->color.b, v[1]->color.b, v[2]->color.b), mix(v[0]->color.a, v[1]->color.a, v[2]->color.a)};
            if (tex) {
                const float u = v[0]->u * w0 + v[1]->u * w1 + v[2]->u * w2;
                const float t = v[0]->v * w0 + v[1]->v * w1 + v[2]->v * w2;
                const Rgbaf s = sampleBilinear(*tex, u, t);
                src = {src.r * s.r, src.g * s.g, src.b * s.b, src.a * s.a};
            }
            Rgba8& d = row[x];
            if (!blend) {
                // Alpha is stored as opaque whatever the source's alpha was.
                d = {byteOf(src.r), byteOf(src.g), byteOf(src.b), 255};
                continue;
            }
            if (src.a <= 0) continue;
            const float keep = 1 - src.a;
            // White at alpha 0.5 over black gives 0.5, stored as 128.
            d.r = byteOf(src.r * src.a + d.r / 255.0f * keep);
            d.g = byteOf(src.g * src.a + d.g / 255.0f * keep);
            d.b = byteOf(src.b * src.a + d.b / 255.0f * keep);
            // Alpha is not weighted by itself, so an opaque frame stays at 255.
            d.a = byteOf(src.a + d.a / 255.0f * keep);
        }
    }
}

}  // namespace

void rasterise(const engine::render::DrawList& list, const engine::render::TextureTable& textures,
               std::vector<Rgba8>& target) {
    const int w = list.width(), h = list.height();
    target.assign(size_t(w) * size_t(h), list.clearColor());
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    for (const auto& batch : list.batches()) {
        const Texture* tex = batch.texture == engine::render::kNoTexture ? nullptr : textures.texture(batch.texture);
        // A batch whose texture is not in the table is skipped rather than drawn in bare vertex
        // colours.
        if (batch.texture != engine::render::kNoTexture && !tex) continue;
        const uint32_t end = batch.firstIndex + batch.indexCount;
        // One or two leftover indices are ignored: seven indices draw two triangles.
        for (uint32_t i = batch.firstIndex; i + 3 <= end; i += 3)
            fillTriangle(verts[size_t(idx[i])], verts[size_t(idx[i + 1])], verts[size_t(idx[i + 2])], tex, batch.blend,
                         w, h, target.data());
    }
}

}  // namespace headless
