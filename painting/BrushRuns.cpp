/*
 * Turns a brush picture into tables of pixel spans and applies those spans to a texture by
 * copying, clearing alpha or filling. A caller asks spans() for a block size, which rebuilds the
 * tables if the brush changed, then passes the result to one of the three stamp functions at the
 * end. Those functions check no bounds and do not call markChanged, so both are left to the
 * caller.
 */
#include "painting/BrushRuns.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr uint8_t kOpaque = 255;  // alpha 1.0 as a byte

// Rgba8 seen as one 32-bit word, for loops the compiler can widen.
uint32_t word(engine::Rgba8 p) {
    // Copying the bytes avoids the aliasing and alignment trouble of reading the pixel through a
    // cast pointer.
    uint32_t v;
    std::memcpy(&v, &p, sizeof v);
    return v;
}
// Either value keeps a pixel's first three bytes in memory and zeroes the fourth, the alpha,
// whatever the byte order.
constexpr uint32_t kColourBits = std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;

}  // namespace

// The returned view points into spans_, so it holds only until the next rebuild.
std::span<const BrushRuns::Span> BrushRuns::spans(const engine::TexturePtr& brush, int w, int h) {
    if (brush != brush_ || brush->version() != brushVersion_) build(brush);
    const uint32_t* rows = rowStart_.data() + widthStart_[size_t(w)];
    return {spans_.data() + rows[0], rows[h] - rows[0]};
}

bool BrushRuns::lastRunOverflows(const engine::Texture& brush, int w, int h) {
    const int n = w * h;
    if (n % 8 == 0) return false;
    // For a 5 x 3 block n is 15, so the last run starts at 8, which is row 1, column 3 of the
    // brush.
    const int last = n - n % 8;
    return brush.row(last / w)[last % w].a == kOpaque;
}

void BrushRuns::build(const engine::TexturePtr& brush) {
    brush_ = brush;
    brushVersion_ = brush->version();
    spans_.clear();
    rowStart_.clear();
    const int widest = std::min(brush->width(), kLargestBlock - 1);
    widthStart_.assign(size_t(widest) + 1, 0);

    for (int w = 1; w <= widest; ++w) {
        const int tallest = std::min(brush->height(), kLargestBlock - w);
        const size_t first = spans_.size();
        // Joins a piece to the previous one when they touch in the same row. The check against
        // `first` stops a span of the previous width from being extended.
        auto add = [&](int32_t row, int32_t x, int32_t length) {
            if (spans_.size() > first) {
                Span& last = spans_.back();
                if (last.row == row && last.x + last.length == x) {
                    last.length += length;
                    return;
                }
            }
            spans_.push_back({row, x, length});
        };

        const int n = w * tallest;
        int row = 0, col = 0;  // block position of the run's first pixel
        // With w = 5, the run at j = 0 covers all of row 0 and columns 0 to 2 of row 1. The next
        // starts at row 1, column 3; if both are opaque, their parts of row 1 join into one span
        // of length 5.
        for (int j = 0; j < n; j += 8) {
            if (brush->row(row)[col].a == kOpaque) {
                int r = row, c = col, left = std::min(8, n - j);
                while (left > 0) {
                    const int len = std::min(left, w - c);
                    add(r, c, len);
                    left -= len;
                    c = 0;
                    ++r;
                }
            }
            col += 8;
            while (col >= w) {
                col -= w;
                ++row;
            }
        }

        widthStart_[size_t(w)] = uint32_t(rowStart_.size());
        size_t k = first;
        // Each entry is the first span at or after row r, so an empty row has equal start and end.
        // The extra entry at r = tallest lets spans() read rows[h] for a full-height block.
        for (int r = 0; r <= tallest; ++r) {
            while (k < spans_.size() && spans_[k].row < r) ++k;
            rowStart_.push_back(uint32_t(k));
        }
    }
}

// Source and working texture are read at the same coordinates, so the source must cover the block
// too.
void copySpans(engine::Texture& working, const engine::Texture& source, int x0, int y0,
               std::span<const BrushRuns::Span> spans) {
    for (const auto& s : spans) {
        // memmove: the reveal texture may be the working texture itself.
        std::memmove(static_cast<void*>(working.row(y0 + s.row) + x0 + s.x), source.row(y0 + s.row) + x0 + s.x,
                     size_t(s.length) * sizeof(engine::Rgba8));
    }
}

// Both work 8 pixels (32 bytes) at a time, a step the compiler turns into vector operations.
void clearAlphaSpans(engine::Texture& working, int x0, int y0, std::span<const BrushRuns::Span> spans) {
    for (const auto& s : spans) {
        unsigned char* p = reinterpret_cast<unsigned char*>(working.row(y0 + s.row) + x0 + s.x);
        const int length = s.length;
        int i = 0;
        for (; i + 8 <= length; i += 8, p += 32) {
            uint32_t v[8];
            std::memcpy(v, p, sizeof v);
            for (uint32_t& c : v) c &= kColourBits;
            std::memcpy(p, v, sizeof v);
        }
        // Finishes the pixels left over, at most 7: a span of 13 takes one step of 8 and then 5
        // single ones.
        for (; i < length; ++i, p += 4) {
            uint32_t v;
            std::memcpy(&v, p, sizeof v);
            v &= kColourBits;
            std::memcpy(p, &v, sizeof v);
        }
    }
}

void fillSpans(engine::Texture& working, int x0, int y0, std::span<const BrushRuns::Span> spans, engine::Rgba8 color) {
    uint32_t run[8];
    for (uint32_t& c : run) c = word(color);
    for (const auto& s : spans) {
        unsigned char* p = reinterpret_cast<unsigned char*>(working.row(y0 + s.row) + x0 + s.x);
        const int length = s.length;
        int i = 0;
        for (; i + 8 <= length; i += 8, p += 32) std::memcpy(p, run, sizeof run);
        for (; i < length; ++i, p += 4) std::memcpy(p, run, 4);
    }
}
