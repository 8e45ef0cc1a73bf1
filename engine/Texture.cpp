#include "engine/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/PixelMemory.h"

namespace engine {

namespace {
// Dropping and bringing back pixels are rare (a picture's first upload, its first use on the CPU
// after that): one lock for every texture is enough.
std::mutex reloadLock;

// Pixel buffers start at a page plus one of eight offsets 512 bytes apart, taken in turn. Copying rows
// between two textures (a reveal picture into a working texture) is slow when their rows start at
// nearly the same place within a page: each row's loads then wait behind the previous row's stores to
// the same page offsets ("4K aliasing"). Textures made one after another sit 512 bytes or more apart,
// more than a stamp's longest row (124 pixels, 496 bytes).
constexpr size_t kPage = 4096;
constexpr size_t kStagger = 512;
std::atomic<unsigned> nextStagger{0};

size_t staggerFor(size_t bytes) {
    if (bytes < kPage) return 0;   // small textures are not copied row by row
    return (nextStagger.fetch_add(1, std::memory_order_relaxed) % (kPage / kStagger)) * kStagger;
}

// A zeroed pixel buffer of `bytes`.
Rgba8* allocatePixels(size_t bytes) {
    const size_t offset = staggerFor(bytes);
    auto* base = static_cast<unsigned char*>(pixelmemory::allocate(offset + bytes));
    return reinterpret_cast<Rgba8*>(base + offset);
}
}  // namespace

// The buffer's start is the page below the pixels.
void Texture::PixelFree::operator()(Rgba8* p) const {
    const uintptr_t base = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(kPage - 1);
    pixelmemory::release(reinterpret_cast<void*>(base), reinterpret_cast<uintptr_t>(p) - base + bytes);
}

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {
    if (width <= 0 || height <= 0) throw TextureError("texture size must be positive: " + name_);
    pixels_ = {allocatePixels(byteSize()), PixelFree{byteSize()}};
    changed_ = {0, 0, width_, height_};
}

Texture::Texture(int width, int height, std::string name, Reload reload)
    : width_(width), height_(height), name_(std::move(name)), reload_(std::move(reload)), picture_(true) {
    if (width <= 0 || height <= 0) throw TextureError("texture size must be positive: " + name_);
    if (!reload_) throw std::invalid_argument("picture '" + name_ + "' has nothing to decode it from");
    pixels_ = {nullptr, PixelFree{byteSize()}};
    keptOnCpu_.store(false, std::memory_order_relaxed);
    decoded_.store(false, std::memory_order_relaxed);
    changed_ = {0, 0, width_, height_};
}

bool Texture::dropPixels() {
    std::lock_guard lock(reloadLock);
    if (!picture_ || !pixels_ || keptOnCpu_.load(std::memory_order_relaxed)) return false;
    pixels_.reset();
    return true;
}

bool Texture::pixelsDropped() const {
    std::lock_guard lock(reloadLock);
    return !pixels_;
}

void Texture::restorePixels() const {
    pixels_.reset(allocatePixels(byteSize()));
    std::string why = reload_(pixels_.get(), width_, height_);
    decoded_.store(true, std::memory_order_relaxed);
    if (!why.empty()) {
        reloadFailure_ = std::move(why);
        reloadFailed_.store(true, std::memory_order_relaxed);
    }
    // A picture is measured the first time it is decoded; it is never written, so that holds for good.
    if (picture_ && coverageVersion_.load(std::memory_order_relaxed) != version_) measureCoverageOf(pixels_.get());
}

const Texture::Coverage* Texture::coverageOnFirstUse() const {
    std::lock_guard lock(reloadLock);
    // Decoded and measured now; a picture written to after all is measured no more, as any texture.
    if (!pixels_) {
        restorePixels();
        // Drawn from its row colours, it needs its pixels no more (a reader on the CPU decodes them again).
        if (!coverage_.rowColours.empty() && !keptOnCpu_.load(std::memory_order_relaxed)) pixels_.reset();
    }
    return coverageVersion_.load(std::memory_order_relaxed) == version_ ? &coverage_ : nullptr;
}

void Texture::keepOnCpu() const {
    std::lock_guard lock(reloadLock);
    if (!pixels_) restorePixels();
    keptOnCpu_.store(true, std::memory_order_release);
}

const Rgba8* Texture::residentPixels() const {
    if (keptOnCpu_.load(std::memory_order_acquire)) return pixels_.get();
    std::lock_guard lock(reloadLock);
    if (!pixels_) restorePixels();
    return pixels_.get();
}

std::string Texture::takeReloadFailure() {
    std::lock_guard lock(reloadLock);
    reloadFailed_.store(false, std::memory_order_relaxed);
    return std::exchange(reloadFailure_, {});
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

void Texture::measureCoverage() {
    measureCoverageOf(cpuPixels());
}

namespace {

// The row colours of a picture whose rows are each of one colour (see Coverage), or none.
std::vector<Texture::Coverage::RowColour> rowColoursOf(const Rgba8* pixels, int width, int height) {
    const auto same = [](Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    std::vector<Rgba8> colour(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const Rgba8* r = pixels + size_t(y) * size_t(width);
        for (int x = 1; x < width; ++x)
            if (!same(r[x], r[0])) return {};
        colour[size_t(y)] = r[0];
    }
    // Rows a..b lie on the line between the colours of a and b, each channel within a level.
    const auto onLine = [&](int a, int b) {
        const Rgba8 ca = colour[size_t(a)], cb = colour[size_t(b)];
        for (int y = a + 1; y < b; ++y) {
            const float t = float(y - a) / float(b - a);
            const Rgba8 c = colour[size_t(y)];
            const auto off = [t](uint8_t from, uint8_t to, uint8_t at) {
                return std::abs(float(from) + (float(to) - float(from)) * t - float(at)) > 1.0f;
            };
            if (off(ca.r, cb.r, c.r) || off(ca.g, cb.g, c.g) || off(ca.b, cb.b, c.b) || off(ca.a, cb.a, c.a))
                return false;
        }
        return true;
    };
    std::vector<Texture::Coverage::RowColour> stops{{0, colour[0]}};
    for (int from = 0; from < height - 1;) {
        int to = from + 1;
        while (to + 1 < height && onLine(from, to + 1)) ++to;
        stops.push_back({to, colour[size_t(to)]});
        from = to;
    }
    return stops;
}

}  // namespace

void Texture::measureCoverageOf(const Rgba8* pixels) const {
    const auto row = [&](int y) { return pixels + size_t(y) * size_t(width_); };
    coverage_ = {};
    int x0 = width_, x1 = -1, y0 = height_, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        const Rgba8* r = row(y);
        int first = 0;
        while (first < width_ && r[first].a == 0) ++first;
        if (first == width_) continue;
        int last = width_ - 1;
        while (r[last].a == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) {  // nothing to see
        coverageVersion_.store(version_, std::memory_order_release);
        return;
    }
    coverage_.visible = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // The longest run of rows opaque from one side of `visible` to the other.
    int runStart = y0, bestStart = 0, bestEnd = 0;
    for (int y = y0; y <= y1 + 1; ++y) {
        bool opaque = y <= y1;
        for (int x = x0; opaque && x <= x1; ++x) opaque = row(y)[x].a == 255;
        if (opaque) continue;
        if (y - runStart > bestEnd - bestStart) {
            bestStart = runStart;
            bestEnd = y;
        }
        runStart = y + 1;
    }
    coverage_.opaqueBottom = bestStart;
    coverage_.opaqueTop = bestEnd;

    // A texel with anything to show counts for each cell it lies in or next to.
    constexpr int n = Coverage::kCell;
    const int cw = (width_ + n - 1) / n, ch = (height_ + n - 1) / n;
    coverage_.cellsWide = cw;
    coverage_.cellsHigh = ch;
    coverage_.cellShows.assign(size_t(cw) * size_t(ch), 0);
    std::vector<uint8_t> rowShows(static_cast<size_t>(cw));
    for (int y = y0; y <= y1; ++y) {
        std::fill(rowShows.begin(), rowShows.end(), uint8_t(0));
        const Rgba8* r = row(y);
        bool any = false;
        for (int x = x0; x <= x1; ++x) {
            if (r[x].a == 0) continue;
            any = true;
            rowShows[size_t(std::max(x - 1, 0) / n)] = 1;
            rowShows[size_t(std::min(x + 1, width_ - 1) / n)] = 1;
            rowShows[size_t(x / n)] = 1;
        }
        if (!any) continue;
        for (int cy : {std::max(y - 1, 0) / n, y / n, std::min(y + 1, height_ - 1) / n}) {
            uint8_t* cells = &coverage_.cellShows[size_t(cy) * size_t(cw)];
            for (int cx = 0; cx < cw; ++cx) cells[cx] |= rowShows[size_t(cx)];
        }
    }
    coverage_.rowColours = rowColoursOf(pixels, width_, height_);
    coverageVersion_.store(version_, std::memory_order_release);
}

}  // namespace engine
