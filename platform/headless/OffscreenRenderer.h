#pragma once
// Renders the engine's frame into memory with no display and no GPU: the same draw list the window
// draws, filled by the software rasteriser. Used for headless screenshots and the pixel tests.
#include <string>
#include <vector>

#include "engine/render/FrameBuilder.h"

namespace engine {
class Engine;
}

namespace headless {

class OffscreenRenderer : private engine::render::TextureUploader {
public:
    explicit OffscreenRenderer(engine::Engine& engine,
                               const engine::render::FontFiles& fonts = engine::render::FontFiles::system());

    // Draws what the engine shows now, at its screen size.
    void render();
    // Renders and writes the frame as a PNG; false with a reason when the file cannot be written.
    bool writeScreenshot(const std::string& path, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows top-down, as in the PNG.
    const std::vector<engine::Rgba8>& pixels() const { return pixels_; }
    // The pixel at screen coordinates (origin bottom-left, y up, as the engine counts them).
    engine::Rgba8 screenPixel(int x, int y) const;

    engine::render::FrameBuilder& frame() { return frame_; }

private:
    // The rasteriser reads the textures where they are: nothing to copy.
    void createTexture(int, const engine::Texture&) override {}
    void updateTexture(int, const engine::Texture&, engine::IntRect) override {}
    void releaseTexture(int) override {}

    engine::render::FrameBuilder frame_;
    std::vector<engine::Rgba8> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace headless
