/*
 * Gathers a frame's triangles as vertices, indices and batches, a batch being a run of indices
 * with one texture and one blend setting. begin() empties the lists and the add calls append, so
 * call order is draw order. Whole quads are also noted in a list of their own, which lets a later
 * pass find their four vertices.
 */
#include "engine/render/DrawList.h"

namespace engine::render {

// Room for a busy scene from the start, so frames do not grow the buffers as they fill up.
DrawList::DrawList() {
    vertices_.reserve(8192);
    quads_.reserve(2048);
    indices_.reserve(12288);
    batches_.reserve(512);
}

void DrawList::begin(int width, int height, Rgba8 clearColor) {
    width_ = width;
    height_ = height;
    clear_ = clearColor;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    quads_.clear();
}

void DrawList::useTexture(int texture, bool blend) {
    // Only the newest batch is compared, since joining an older one would change the draw order:
    // textures 1, 1, 2, 1 make three batches.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend)
        batches_.push_back({texture, uint32_t(indices_.size()), 0, blend});
}

uint32_t DrawList::addVertex(const DrawVertex& v) {
    vertices_.push_back(v);
    return uint32_t(vertices_.size() - 1);
}

void DrawList::addTriangle(int texture, uint32_t a, uint32_t b, uint32_t c, bool blend) {
    // This comes before the indices are pushed, because a new batch takes the current index count
    // as its firstIndex.
    useTexture(texture, blend);
    indices_.push_back(int(a));
    indices_.push_back(int(b));
    indices_.push_back(int(c));
    batches_.back().indexCount += 3;
}

void DrawList::addQuad(int texture, const Vec2 corners[4], UvRect uv, Rgba8 color, bool blend) {
    const uint32_t base = uint32_t(vertices_.size());
    quads_.push_back({base, blend});
    vertices_.push_back({corners[0].x, corners[0].y, color, uv.u0, uv.v0});
    vertices_.push_back({corners[1].x, corners[1].y, color, uv.u1, uv.v0});
    vertices_.push_back({corners[2].x, corners[2].y, color, uv.u1, uv.v1});
    vertices_.push_back({corners[3].x, corners[3].y, color, uv.u0, uv.v1});
    // The two triangles share the diagonal from corner 0 to corner 2: with base 8 the indices are
    // 8, 9, 10 and 8, 10, 11.
    addTriangle(texture, base, base + 1, base + 2, blend);
    addTriangle(texture, base, base + 2, base + 3, blend);
}

void DrawList::addQuad(int texture, const Vec2 corners[4], const Rgba8 colors[4], bool blend) {
    const uint32_t base = uint32_t(vertices_.size());
    quads_.push_back({base, blend});
    vertices_.push_back({corners[0].x, corners[0].y, colors[0], 0, 0});
    vertices_.push_back({corners[1].x, corners[1].y, colors[1], 1, 0});
    vertices_.push_back({corners[2].x, corners[2].y, colors[2], 1, 1});
    vertices_.push_back({corners[3].x, corners[3].y, colors[3], 0, 1});
    addTriangle(texture, base, base + 1, base + 2, blend);
    addTriangle(texture, base, base + 2, base + 3, blend);
}

void DrawList::addRect(int texture, float left, float top, float right, float bottom, UvRect uv, Rgba8 color) {
    const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    addQuad(texture, corners, uv, color);
}

}  // namespace engine::render
