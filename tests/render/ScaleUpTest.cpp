// A frame scaled up on the CPU looks as a GPU's bilinear filter draws it (texel centres, clamped edges),
// in two parts as one, and a frame of the screen's own size comes out as it went in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/ScaleUp.h"

namespace {

using engine::render::ScaleUp;

uint8_t byteOf(uint32_t p, int k) {
    return uint8_t(p >> (8 * k));
}

// The filter in floating point: the reference.
double sample(const std::vector<uint32_t>& src, int w, int h, double x, double y, int k) {
    const auto at = [&](int i, int j) {
        return double(byteOf(src[size_t(std::clamp(j, 0, h - 1) * w + std::clamp(i, 0, w - 1))], k));
    };
    const double fx = std::floor(x), fy = std::floor(y), ax = x - fx, ay = y - fy;
    const int i = int(fx), j = int(fy);
    return (at(i, j) * (1 - ax) + at(i + 1, j) * ax) * (1 - ay) + (at(i, j + 1) * (1 - ax) + at(i + 1, j + 1) * ax) * ay;
}

TEST(ScaleUp, MatchesTheBilinearFilterWithinTwoLevels) {
    const struct {
        int sw, sh, dw, dh;
    } kSizes[] = {{64, 36, 96, 54}, {48, 27, 96, 54}, {7, 5, 20, 9}, {30, 20, 30, 20}};
    for (const auto& s : kSizes) {
        std::vector<uint32_t> src(size_t(s.sw * s.sh));
        for (size_t i = 0; i < src.size(); ++i) src[i] = uint32_t(i * 2654435761u) & 0x00ffffffu;
        ScaleUp up;
        up.prepare(s.sw, s.sh, s.dw, s.dh);
        std::vector<uint32_t> whole(size_t(s.dw * s.dh)), parts(whole.size());
        up.run(src.data(), s.sw, whole.data(), s.dw, 0, s.dh);
        up.run(src.data(), s.sw, parts.data(), s.dw, s.dh / 3, s.dh, 1);
        up.run(src.data(), s.sw, parts.data(), s.dw, 0, s.dh / 3, 0);
        EXPECT_EQ(parts, whole) << s.sw << "x" << s.sh;
        int worst = 0;
        for (int y = 0; y < s.dh; ++y)
            for (int x = 0; x < s.dw; ++x) {
                const uint32_t got = whole[size_t(y * s.dw + x)];
                EXPECT_EQ(byteOf(got, 3), 255);
                const double sx = (x + 0.5) * s.sw / s.dw - 0.5, sy = (y + 0.5) * s.sh / s.dh - 0.5;
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, int(std::lround(std::abs(byteOf(got, k) - sample(src, s.sw, s.sh, sx, sy, k)))));
            }
        EXPECT_LE(worst, 2) << s.sw << "x" << s.sh << " to " << s.dw << "x" << s.dh;
        if (s.sw == s.dw && s.sh == s.dh) {
            for (size_t i = 0; i < src.size(); ++i) ASSERT_EQ(whole[i], src[i] | 0xff000000u) << i;
        }
    }
}

}  // namespace
