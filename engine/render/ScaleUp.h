#pragma once
// Scales a frame up on the CPU with bilinear filtering, as a GPU samples a texture drawn over a bigger
// screen (texel centres, edges clamped), in 8-bit fixed point. The pixels are four bytes whose order
// does not matter; the fourth byte of the result is 255 (the frame is opaque). Tables and row buffers
// are kept between frames: no heap work once prepared.
#include <cstdint>
#include <vector>

namespace engine::render {

class ScaleUp {
public:
    static constexpr int kParts = 2;  // the output may be written in this many parts at once

    // Ready for `srcWidth` x `srcHeight` to `dstWidth` x `dstHeight` (each source side at least 2).
    void prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
    // Writes output rows [rowBegin, rowEnd); rows top-down, pitches in pixels. Parts with different
    // `part` numbers may run at the same time on disjoint rows.
    void run(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int rowBegin, int rowEnd,
             int part = 0);

    int dstWidth() const { return int(columns_.size()); }
    int dstHeight() const { return int(rows_.size()); }

private:
    // Output pixel i mixes source pixels first and first + 1, the second weighing `weight` of 256.
    struct Tap {
        int first;
        uint32_t weight;
    };
    struct Rows {
        std::vector<uint32_t> upper, lower;  // source rows scaled across
        int upperRow = -1, lowerRow = -1;
    };
    void across(const uint32_t* srcRow, std::vector<uint32_t>& out) const;

    std::vector<Tap> columns_, rows_;
    std::vector<uint16_t> weights_;  // columns_' weights laid out for the vector path
    Rows scratch_[kParts];
};

}  // namespace engine::render
