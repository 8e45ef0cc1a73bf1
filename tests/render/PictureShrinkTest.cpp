// Pictures made smaller for a frame drawn smaller: the sizes, colours kept clean at transparent edges,
// coverage averaged, and the picture left free to drop its pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/PictureShrink.h"

namespace {

using engine::IntRect;
using engine::Rgba8;
using engine::Texture;
using engine::render::shrinkPicture;
using engine::render::shrunkSize;

// A picture decoded from `texels` (rows bottom-up).
std::shared_ptr<Texture> picture(int w, int h, std::vector<Rgba8> texels) {
    return std::make_shared<Texture>(w, h, "picture", [texels](Rgba8* out, int, int) {
        std::copy(texels.begin(), texels.end(), out);
        return std::string();
    });
}

TEST(PictureShrink, SizesFollowTheScaleRoundedUpAndNeverVanish) {
    const std::vector<Rgba8> none;
    struct Case {
        int w, h;
        float scale;
        IntRect size;
    };
    for (const Case& c : {Case{1920, 1080, 2.0f / 3.0f, {0, 0, 1280, 720}}, Case{960, 540, 2.0f / 3.0f, {0, 0, 640, 360}},
                          Case{1, 1, 0.5f, {0, 0, 1, 1}}, Case{5, 3, 0.5f, {0, 0, 3, 2}}}) {
        const auto p = std::make_shared<Texture>(c.w, c.h, "p", [](Rgba8*, int, int) { return std::string(); });
        EXPECT_EQ(shrunkSize(*p, c.scale), c.size) << c.w << " x " << c.h;
    }
}

TEST(PictureShrink, CopiesAreMadeAtTheDrawnFramesScaleButNeverUnderAHalf) {
    struct Case {
        int screenW, screenH, drawnW, drawnH;
        float scale;
    };
    for (const Case& c : {Case{1920, 1080, 1280, 720, 2.0f / 3.0f},
                          Case{1920, 1440, 831, 624, 0.5f},     // a tablet's second step: no thinner than a half
                          Case{1920, 1080, 1900, 1069, 1.0f},   // hardly smaller: not worth a copy
                          Case{1920, 1080, 1920, 1080, 1.0f},
                          Case{0, 0, 0, 0, 1.0f}}) {            // no frame yet
        EXPECT_FLOAT_EQ(engine::render::copyScale(c.screenW, c.screenH, c.drawnW, c.drawnH), c.scale)
            << c.drawnW << " x " << c.drawnH << " of " << c.screenW << " x " << c.screenH;
    }
}

TEST(PictureShrink, EdgesKeepTheirColourAndCoverageIsAveraged) {
    // Three columns: opaque red, opaque red, transparent black; made two wide.
    const Rgba8 red{220, 30, 40, 255}, clear{0, 0, 0, 0};
    const auto p = picture(3, 2, {red, red, clear, red, red, clear});
    std::vector<Rgba8> out;
    shrinkPicture(*p, 2, 2, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], red) << "wholly inside the red";
    // The right texel covers half a red column and the clear one: a third red by area, still red.
    EXPECT_EQ(out[1].r, red.r);
    EXPECT_EQ(out[1].g, red.g);
    EXPECT_EQ(out[1].b, red.b);
    EXPECT_EQ(out[1].a, 85);
    EXPECT_EQ(out[3], out[1]) << "rows bottom-up, the same";

    // A fine checker of opaque white and clear averages to half-covered white.
    std::vector<Rgba8> checker;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) checker.push_back((x + y) % 2 ? Rgba8{255, 255, 255, 255} : clear);
    shrinkPicture(*picture(4, 4, checker), 2, 2, out);
    for (const Rgba8& t : out) EXPECT_EQ(t, (Rgba8{255, 255, 255, 128}));
}

TEST(PictureShrink, ThePictureMayStillLetGoOfItsPixels) {
    const auto p = picture(2, 2, std::vector<Rgba8>(4, Rgba8{1, 2, 3, 255}));
    std::vector<Rgba8> out;
    shrinkPicture(*p, 1, 1, out);
    EXPECT_EQ(out[0], (Rgba8{1, 2, 3, 255}));
    EXPECT_TRUE(p->dropPixels());
}

}  // namespace
