#pragma once
// Turns what the engine holds into one frame's draw list: the world through the main camera (sprites,
// line strips and particles by sorting order; equal orders keep sprites in creation order, then line
// strips, then particles, each in registration order), then the UI canvases by sort order, each in
// tree order (later siblings on top). Buffers are kept between frames, so a steady scene builds its
// frames without touching the heap.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/HiddenRows.h"
#include "engine/render/LineStrip.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureTable.h"

namespace engine {
class Engine;
class Camera;
class SceneObject;
class SpriteRenderer;
class LineRenderer;
class ParticleEffect;
class Canvas;
class Image;
}  // namespace engine

namespace engine::render {

class FrameBuilder {
public:
    explicit FrameBuilder(Engine& engine, const FontFiles& fonts = FontFiles::system());

    // Collects the frame as the engine shows it now, at the engine's screen size.
    const DrawList& build();
    // Brings the renderer's copies of the textures of the frame just built up to date.
    void syncTextures(TextureUploader& uploader);
    // The renderer lost its copies (a lost GPU context): each texture is created and uploaded whole
    // again the next time it is drawn.
    void forgetUploads() { textures_.forgetUploads(); }

    const DrawList& drawList() const { return list_; }
    // Draws every picture whole and blended, skipping no work (nor what lies hidden under opaque
    // layers): the reference that the quick drawing is compared with.
    void setPlainDrawing(bool plain) { plain_ = plain; }
    const TextureTable& textures() const { return textures_; }

private:
    struct View {
        float ppu, cx, cy, halfW, halfH, screenH;
        Vec2 toScreen(Vec3 world) const {
            return {(world.x - cx) * ppu + halfW, screenH - ((world.y - cy) * ppu + halfH)};
        }
    };
    enum class Kind : uint8_t { Sprite, Line, Particles };
    struct WorldItem {
        int order;
        Kind kind;
        uint64_t sequence;
        const void* item;
    };

    void collectWorld(const Camera& camera);
    void drawSprite(const SpriteRenderer& sr, const View& view);
    // Draws texels `rect` of `texture`; texel (tx, ty) lands on screen at origin + ex * (tx - rect.x) +
    // ey * (ty - rect.y). Only the part the texture's coverage says is visible is drawn (its empty
    // cells left out), and its opaque band without blending when `color` is opaque. A picture whose
    // rows are each of one colour is drawn as shaded colour, without a texture.
    void drawPicture(const TexturePtr& texture, IntRect rect, Vec2 origin, Vec2 ex, Vec2 ey, Rgba8 color);
    void drawRowColours(const Texture::Coverage& cov, const Texture& texture, IntRect rect, Vec2 origin, Vec2 ex,
                        Vec2 ey, Rgba8 color);
    void drawSliced(const Image& image, float left, float top, float right, float bottom, Rgba8 color);
    void drawLine(const LineRenderer& lr, const View& view);
    void drawParticles(const ParticleEffect& pe, const View& view);
    void collectUi();
    void drawUiNode(const SceneObject& node, float scale, bool canvasRoot);

    Engine& engine_;
    DrawList list_;
    TextureTable textures_;
    TextRenderer text_;
    LineStrip strip_;
    HiddenRows hidden_;
    TexturePtr dot_;  // the soft round dot of particles without a sprite
    std::vector<WorldItem> world_;
    std::vector<std::pair<uint64_t, const Canvas*>> canvases_;
    std::vector<Vec2> linePoints_;
    std::vector<int> runs_, nextRuns_;  // a picture's visible cells, row by row (drawPicture)
    bool plain_ = false;
};

}  // namespace engine::render
