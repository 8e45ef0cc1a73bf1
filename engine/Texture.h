#pragma once
// A CPU-side RGBA8 image. Rows are stored bottom-up (row 0 is the bottom row), each row left to right.
// Game code reads and writes blocks as 4-float colours; fast paths work on the packed pixels directly.
// Writes are only recorded here: the front end uploads the union of the changed rectangles once per frame.
// A picture may be decoded only when first used (drawn, measured or read), and, where the renderer keeps
// its own copy, let go of its pixels once uploaded; a use of them on the CPU then decodes them again and
// keeps them from then on.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class TextureError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class Texture {
public:
    // Fills `pixels` (width x height, rows bottom-up) as the texture was when given; returns why it
    // could not (the pixels then hold what it left there), or nothing.
    using Reload = std::function<std::string(Rgba8* pixels, int width, int height)>;

    // A new texture is transparent black.
    Texture(int width, int height, std::string name = {});
    // A picture: its pixels come from `reload` on their first use, and its coverage is measured then.
    // It is never written to.
    Texture(int width, int height, std::string name, Reload reload);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    size_t byteSize() const { return size_t(width_) * size_t(height_) * 4; }

    // Reading or writing the pixels here keeps them on the CPU for good.
    Rgba8* data() { return cpuPixels(); }
    const Rgba8* data() const { return cpuPixels(); }
    Rgba8* row(int y) { return cpuPixels() + size_t(y) * width_; }
    const Rgba8* row(int y) const { return cpuPixels() + size_t(y) * width_; }
    // For a renderer copying the pixels into its own copy: the same rows, read without keeping them.
    const Rgba8* uploadRow(int y) const { return residentPixels() + size_t(y) * width_; }

    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    // Block access; the block must lie inside the texture, otherwise TextureError is thrown.
    std::vector<Color> getPixels(int x, int y, int w, int h) const;
    void getPixels(int x, int y, int w, int h, std::vector<Color>& out) const;
    std::vector<Color> getPixels() const { return getPixels(0, 0, width_, height_); }
    // `colors` holds w * h colours in block order.
    void setPixels(int x, int y, int w, int h, const std::vector<Color>& colors);
    void setPixels(const std::vector<Color>& colors) { setPixels(0, 0, width_, height_, colors); }

    // Marks what was written since the last apply as changed (the whole texture if nothing was recorded,
    // e.g. after writing through data()).
    void apply();
    // Records a changed rectangle directly (fast paths that write through data()).
    void markChanged(IntRect r);

    // Front end: the union of the rectangles changed since the last call, then forgets them.
    IntRect takeChangedRect();
    bool hasChanges() const { return !changed_.empty(); }
    // Bumped by every apply/markChanged; lets a renderer notice textures it has never uploaded.
    uint64_t version() const { return version_; }

    // What the pixels are known to hold, so a renderer can skip work: every pixel that is not fully
    // transparent lies inside `visible`, and the rows [opaqueBottom, opaqueTop) are fully opaque across
    // it. Measured once on request (pictures, when decoded); forgotten as soon as the texture changes.
    struct Coverage {
        IntRect visible;
        int opaqueBottom = 0, opaqueTop = 0;
        // The texture cut into cells of kCell x kCell texels: a cell shows nothing when it and the ring
        // of texels around it (which filtering reaches into) are fully transparent, so a sprite with
        // wide gaps (a row of clouds, of trees) need not fill them.
        static constexpr int kCell = 32;
        int cellsWide = 0, cellsHigh = 0;
        std::vector<uint8_t> cellShows;  // cellsWide x cellsHigh, bottom row first
        bool shows(int cx, int cy) const { return cellShows[size_t(cy) * size_t(cellsWide) + size_t(cx)] != 0; }
        // A picture whose every row is of one colour (a sky's gradient, bands of colour) is drawn as
        // shaded colour, no texture needed: the colour of some rows, bottom row first, the rows between
        // two of them linear between their colours to within a level. Empty when a row holds two colours.
        struct RowColour {
            int row;
            Rgba8 colour;
        };
        std::vector<RowColour> rowColours;
    };
    void measureCoverage();
    const Coverage* coverage() const {
        if (coverageVersion_.load(std::memory_order_acquire) == version_) return &coverage_;
        return picture_ ? coverageOnFirstUse() : nullptr;
    }

    // A picture frees its pixels, if nothing has used them on the CPU; true if freed. Thread-safe
    // against a first use on another thread (the garage's worker reads pictures).
    bool dropPixels();
    // Made by the picture constructor: never written to.
    bool picture() const { return picture_; }
    // No pixels in memory now (a picture not decoded yet, or dropped).
    bool pixelsDropped() const;
    // The pixels were there at least once: a picture that was decoded costs memory somewhere (on the
    // CPU, in a renderer's copy, or both); one never used costs nothing.
    bool decoded() const { return decoded_.load(std::memory_order_relaxed); }
    // Why the pixels could not be decoded (again), once; empty otherwise.
    std::string takeReloadFailure();
    bool reloadFailed() const { return reloadFailed_.load(std::memory_order_relaxed); }

private:
    void checkBlock(int x, int y, int w, int h) const;
    Rgba8* cpuPixels() const {
        if (!keptOnCpu_.load(std::memory_order_acquire)) [[unlikely]] keepOnCpu();
        return pixels_.get();
    }
    const Rgba8* residentPixels() const;
    void keepOnCpu() const;
    void restorePixels() const;  // under the reload lock
    const Coverage* coverageOnFirstUse() const;
    void measureCoverageOf(const Rgba8* pixels) const;

    // Gives the buffer of `bytes` pixels back (pixelmemory::release).
    struct PixelFree {
        size_t bytes;
        void operator()(Rgba8* p) const;
    };
    int width_, height_;
    std::string name_;
    mutable std::unique_ptr<Rgba8[], PixelFree> pixels_;
    // A texture's pixels always stay; a picture's once used on the CPU.
    mutable std::atomic<bool> keptOnCpu_{true};
    mutable std::atomic<bool> decoded_{true};
    mutable std::atomic<bool> reloadFailed_{false};
    Reload reload_;
    mutable std::string reloadFailure_;
    IntRect pending_;   // written since the last apply
    IntRect changed_;   // applied, not yet taken by the front end
    uint64_t version_ = 1;
    mutable Coverage coverage_;
    mutable std::atomic<uint64_t> coverageVersion_{0};
    const bool picture_ = false;  // decoded on first use
};

using TexturePtr = std::shared_ptr<Texture>;

// A rectangle of a texture drawn as a sprite. Shared: it outlives its scene while something refers to it.
struct Sprite {
    TexturePtr texture;
    IntRect rect;             // texture pixels
    Vec2 pivot{0.5f, 0.5f};   // 0..1 within rect
    float pixelsPerUnit = 100;
    std::string name;

    static std::shared_ptr<Sprite> create(TexturePtr texture, IntRect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, std::string name = {});
    // The whole texture as a sprite.
    static std::shared_ptr<Sprite> create(TexturePtr texture, float pixelsPerUnit = 100);
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
