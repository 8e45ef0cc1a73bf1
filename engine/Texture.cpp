#include "engine/Texture.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
constexpr size_t kPixelAlignment = 64;
}

void Texture::AlignedFree::operator()(Rgba8* p) const { std::free(p); }

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {
    if (width <= 0 || height <= 0) throw TextureError("texture size must be positive: " + name_);
    size_t bytes = byteSize();
    size_t rounded = (bytes + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment;
    auto* p = static_cast<Rgba8*>(std::aligned_alloc(kPixelAlignment, rounded));
    if (!p) throw std::bad_alloc();
    std::memset(static_cast<void*>(p), 0, rounded);
    pixels_.reset(p);
    changed_ = {0, 0, width_, height_};
}

void Texture::checkBlock(int x, int y, int w, int h) const {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
        throw TextureError("pixel block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                           std::to_string(w) + ", " + std::to_string(h) + ") is outside texture '" + name_ +
                           "' of " + std::to_string(width_) + " x " + std::to_string(height_));
    }
}

Color Texture::getPixel(int x, int y) const {
    checkBlock(x, y, 1, 1);
    return toColor(row(y)[x]);
}

void Texture::setPixel(int x, int y, Color c) {
    checkBlock(x, y, 1, 1);
    row(y)[x] = toRgba8(c);
    pending_ = pending_.united({x, y, 1, 1});
}

std::vector<Color> Texture::getPixels(int x, int y, int w, int h) const {
    std::vector<Color> out;
    getPixels(x, y, w, h, out);
    return out;
}

void Texture::getPixels(int x, int y, int w, int h, std::vector<Color>& out) const {
    checkBlock(x, y, w, h);
    out.resize(size_t(w) * size_t(h));
    size_t i = 0;
    for (int yy = 0; yy < h; ++yy) {
        const Rgba8* src = row(y + yy) + x;
        for (int xx = 0; xx < w; ++xx) out[i++] = toColor(src[xx]);
    }
}

void Texture::setPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
    checkBlock(x, y, w, h);
    if (colors.size() < size_t(w) * size_t(h)) {
        throw TextureError("setPixels on '" + name_ + "' was given " + std::to_string(colors.size()) +
                           " colours for a block of " + std::to_string(size_t(w) * size_t(h)));
    }
    size_t i = 0;
    for (int yy = 0; yy < h; ++yy) {
        Rgba8* dst = row(y + yy) + x;
        for (int xx = 0; xx < w; ++xx) dst[xx] = toRgba8(colors[i++]);
    }
    pending_ = pending_.united({x, y, w, h});
}

void Texture::apply() {
    changed_ = changed_.united(pending_.empty() ? IntRect{0, 0, width_, height_} : pending_);
    pending_ = {};
    ++version_;
}

void Texture::markChanged(IntRect r) {
    changed_ = changed_.united(r);
    ++version_;
}

IntRect Texture::takeChangedRect() {
    IntRect r = changed_;
    changed_ = {};
    return r;
}

std::shared_ptr<Sprite> Sprite::create(TexturePtr texture, IntRect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    s->name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(TexturePtr texture, float pixelsPerUnit) {
    IntRect r{0, 0, texture->width(), texture->height()};
    std::string name = texture->name();
    return create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

}  // namespace engine
