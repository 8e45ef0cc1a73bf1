#pragma once
// Which pixels of a stamp block the brush changes, and the three ways a stamp changes them, on packed
// pixels in place.
//
// A block is walked in runs of 8 pixels in its flat order (rows bottom-up, each row left to right, so a
// run may wrap into the next row). The brush pixel at the start of a run alone decides the whole run; the
// brush is read from its bottom-left corner of the block's size. So for a given block width, the pixel at
// flat index j is decided by brush pixel (j' % width, j' / width), j' = j rounded down to a multiple of 8,
// whatever the block's height: a lower block's decisions are the first rows of a taller one's. The
// decisions are worked out once per brush for every width, as spans of block rows, and a stamp of any
// size just takes the spans of its first rows. Nothing is allocated per stamp.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

class BrushRuns {
public:
    struct Span {
        int32_t row, x, length;  // block row, first block column, pixel count
    };

    // Blocks whose width plus height exceeds this are never stamped.
    static constexpr int kLargestBlock = 248;

    // The changed spans of a w x h block; w and h are positive, w + h is at most kLargestBlock and the
    // block lies inside the brush. Works the brush out again when it is new or was changed.
    std::span<const Span> spans(const engine::TexturePtr& brush, int w, int h);
    // The block's last run is changed but the block ends inside it (w * h is not a multiple of 8).
    static bool lastRunOverflows(const engine::Texture& brush, int w, int h);

private:
    void build(const engine::TexturePtr& brush);

    engine::TexturePtr brush_;  // held, so another brush can never turn up at its address
    uint64_t brushVersion_ = 0;
    std::vector<Span> spans_;           // every width's spans, row by row
    std::vector<uint32_t> rowStart_;    // per width, per row 0..tallest: index of the row's first span
    std::vector<uint32_t> widthStart_;  // per width: where its rows begin in rowStart_
};

// The stamp effects on the spans of a block whose bottom-left corner is (x0, y0) of `working`.
void copySpans(engine::Texture& working, const engine::Texture& source, int x0, int y0,
               std::span<const BrushRuns::Span> spans);
void clearAlphaSpans(engine::Texture& working, int x0, int y0, std::span<const BrushRuns::Span> spans);
void fillSpans(engine::Texture& working, int x0, int y0, std::span<const BrushRuns::Span> spans, engine::Rgba8 color);
