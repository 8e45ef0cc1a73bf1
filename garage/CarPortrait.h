#pragma once
// The kept picture of a finished car, composed on the CPU from the very sprites the car is drawn with
// (the final drive's car: body, paint, sticker, outline, tyres, happy face), so the garage shows the car
// the child saw drive off. The layers are gathered on the main thread; painting them touches no scene
// object, so it can run on a worker or one layer per frame.
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {
class SceneObject;
}

namespace garage {

struct PortraitLayer {
    engine::TexturePtr texture;
    engine::IntRect rect;          // texture pixels, rows counted from the bottom
    engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    engine::Vec2 at;               // the pivot's place, world units from the portrait's middle
    engine::Vec2 scale{1, 1};
    engine::Color tint = engine::Color::white();
    bool flipX = false;
    engine::TexturePtr mask;       // shows the sprite only where this is opaque (same pixel size)
    engine::IntRect maskRect;
    int order = 0;
};

// Every sprite shown under `root`, in draw order (sorting order, then tree order). The root's own active
// flag and transform are left out: a hidden template car is gathered as if it stood at the middle.
std::vector<PortraitLayer> portraitLayers(const engine::SceneObject& root);
// Puts the layers of `more` among `layers`, keeping draw order.
void mergeLayers(std::vector<PortraitLayer>& layers, std::vector<PortraitLayer> more);

// The world rectangle a portrait shows, and its size in pixels.
struct PortraitFrame {
    engine::Rect world;
    int width = 0, height = 0;
};

// Paints the layers into straight-alpha RGBA rows, top-down; a band of at most kRowsPerStep rows of
// one layer per step, so a step stays small enough for a frame.
class PortraitPainter {
public:
    static constexpr int kRowsPerStep = 48;

    PortraitPainter(std::vector<PortraitLayer> layers, PortraitFrame frame);
    // Paints the next band; true once every layer is in (then pixels() holds the picture).
    bool step();
    bool done() const { return next_ >= layers_.size() && finished_; }
    const std::vector<engine::Rgba8>& pixels() const { return pixels_; }
    int width() const { return frame_.width; }
    int height() const { return frame_.height; }

private:
    // Paints the layer's rows from `row` on, at most kRowsPerStep of them; the row to go on from, or -1
    // when the layer is done.
    int paint(const PortraitLayer& layer, int row);
    void finish();

    std::vector<PortraitLayer> layers_;
    PortraitFrame frame_;
    size_t next_ = 0;
    int row_ = 0;   // of layer next_
    bool finished_ = false;
    std::vector<float> premultiplied_;   // 4 floats a pixel while layers are added
    std::vector<engine::Rgba8> pixels_;
};

}  // namespace garage
