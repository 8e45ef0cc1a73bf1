#pragma once
// What one frame draws, in draw order: tinted, optionally textured triangles in screen pixels with the
// origin at the top-left and y down (the layout of framebuffers and PNG files). Consecutive triangles
// that use the same texture and the same blending share one batch. Both renderers (the window's and the offscreen one) draw
// exactly this, so the window and a headless screenshot show the same frame.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine::render {

// Texture coordinates are 0..1 across the texture, v counted from its bottom row (textures are stored
// bottom-up and uploaded as they are). The layout matches the vertex type of the SDL renderer.
struct DrawVertex {
    float x, y;
    Rgba8 color;
    float u, v;
};

constexpr int kNoTexture = -1;

struct DrawBatch {
    int texture;  // slot in the TextureTable, or kNoTexture for plain colour
    uint32_t firstIndex;
    uint32_t indexCount;
    // Off for pixels known to be opaque: they replace what lies below, which costs a renderer less
    // than blending (the picture is the same).
    bool blend = true;
};

// A quad's texture rectangle in 0..1 coordinates: (u0, v0) at the quad's bottom-left corner as seen on
// screen, (u1, v1) at its top-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class DrawList {
public:
    DrawList();
    // Starts a frame of the given size; keeps the buffers' capacity.
    void begin(int width, int height, Rgba8 clearColor);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba8 clearColor() const { return clear_; }

    // Corners in screen pixels (y down), in the order bottom-left, bottom-right, top-right, top-left as
    // the quad is seen upright.
    // `blend` false: every pixel the quad shows is opaque (opaque texels, opaque colour).
    void addQuad(int texture, const Vec2 corners[4], UvRect uv, Rgba8 color, bool blend = true);
    // A plain quad shaded between the colours at its corners (in the same order).
    void addQuad(int texture, const Vec2 corners[4], const Rgba8 colors[4], bool blend = true);
    // An axis-aligned quad; `top` is the smaller y.
    void addRect(int texture, float left, float top, float right, float bottom, UvRect uv, Rgba8 color);
    // A triangle strip's worth of vertices is added by the caller, then its triangles by index.
    uint32_t addVertex(const DrawVertex& v);
    void addTriangle(int texture, uint32_t a, uint32_t b, uint32_t c, bool blend = true);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    // The quads added whole (addQuad, addRect), in draw order: four vertices of their own from
    // `firstVertex` on, in the corner order of addQuad.
    struct Quad {
        uint32_t firstVertex;
        bool blend;
    };
    const std::vector<Quad>& quads() const { return quads_; }
    // For passes that reshape what was added (see HiddenRows).
    DrawVertex& vertex(uint32_t index) { return vertices_[index]; }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    void useTexture(int texture, bool blend);

    int width_ = 0, height_ = 0;
    Rgba8 clear_{};
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<Quad> quads_;
};

}  // namespace engine::render
