/*
 * Rasterises the engine's current frame into a pixel buffer and saves it as a PNG; screenPixel()
 * reads the last render, so render() has to come first.
 */
#include "platform/headless/OffscreenRenderer.h"

#include "engine/render/PngFile.h"
#include "platform/headless/OffscreenRaster.h"

namespace headless {

OffscreenRenderer::OffscreenRenderer(engine::Engine& engine, const engine::render::FontFiles& fonts)
    : frame_(engine, fonts) {}

void OffscreenRenderer::render() {
    const engine::render::DrawList& list = frame_.build();
    frame_.syncTextures(*this);
    rasterise(list, frame_.textures(), pixels_);
    width_ = list.width();
    height_ = list.height();
}

bool OffscreenRenderer::writeScreenshot(const std::string& path, std::string& error) {
    render();
    return engine::render::writePng(path, width_, height_, pixels_.data(), error);
}

engine::Rgba8 OffscreenRenderer::screenPixel(int x, int y) const {
    // Before the first render the size is 0 by 0, so every position gives the default pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Flips y: at height 100, y = 0 reads row 99.
    return pixels_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)];
}

}  // namespace headless
