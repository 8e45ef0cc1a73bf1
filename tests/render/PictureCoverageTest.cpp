// What a picture's pixels are measured to hold (the visible rectangle, the opaque band, rows of one
// colour), and sprites drawn from that measure: turned, flipped and scaled, they cover the same pixels
// as drawn whole, with less of the screen filled and blended, and rows of one colour need no texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "engine/render/Overdraw.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using namespace engine;

// 60 x 40: transparent but for x 10..49; rows 5..9 half transparent, rows 10..29 opaque, rows 30..34
// opaque only in their left half.
TexturePtr banded() {
    auto t = std::make_shared<Texture>(60, 40, "banded");
    for (int y = 5; y < 35; ++y)
        for (int x = 10; x < 50; ++x) {
            const uint8_t a = y < 10 ? 128 : (y < 30 || x < 30) ? 255 : 0;
            t->row(y)[x] = {uint8_t(x * 4), uint8_t(y * 6), 200, a};
        }
    t->apply();
    return t;
}

TEST(PictureCoverage, TheVisibleRectangleAndTheLongestOpaqueBandAreMeasuredAndForgottenOnChange) {
    TexturePtr t = banded();
    EXPECT_EQ(t->coverage(), nullptr);
    t->measureCoverage();
    ASSERT_NE(t->coverage(), nullptr);
    EXPECT_EQ(t->coverage()->visible, (IntRect{10, 5, 40, 30}));
    EXPECT_EQ(t->coverage()->opaqueBottom, 10);
    EXPECT_EQ(t->coverage()->opaqueTop, 30);
    t->setPixel(0, 0, {1, 1, 1, 1});
    t->apply();
    EXPECT_EQ(t->coverage(), nullptr);
}

// 400 x 100: two half-transparent discs at the far ends, nothing between them.
TexturePtr twoDiscs() {
    auto t = std::make_shared<Texture>(400, 100, "two discs");
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x) {
            const int cx = x < 200 ? 50 : 350, dx = x - cx, dy = y - 50;
            if (dx * dx + dy * dy < 45 * 45) t->row(y)[x] = {250, uint8_t(x / 2), 40, 160};
        }
    t->apply();
    return t;
}

TEST(PictureCoverage, CellsShowWhereATexelOrItsFilteringNeighbourIsVisible) {
    auto t = std::make_shared<Texture>(96, 64, "dots");
    t->row(40)[32] = {1, 2, 3, 4};  // the first column of cell (1, 1): cell (0, 1) filters it in too
    t->row(5)[70] = {1, 2, 3, 255};
    t->apply();
    t->measureCoverage();
    const Texture::Coverage& c = *t->coverage();
    ASSERT_EQ(c.cellsWide, 3);
    ASSERT_EQ(c.cellsHigh, 2);
    const bool expected[2][3] = {{false, false, true}, {true, true, false}};
    for (int cy = 0; cy < 2; ++cy)
        for (int cx = 0; cx < 3; ++cx) EXPECT_EQ(c.shows(cx, cy), expected[cy][cx]) << cx << ", " << cy;
}

struct BothWays {
    int worst;  // the largest difference of a colour level between the two frames
    render::Overdraw plain, quick;
};

// Three sprites of `picture`, turned, flipped and scaled, drawn the plain way and the quick way.
BothWays drawnBothWays(TexturePtr picture) {
    picture->measureCoverage();
    rendertest::RenderedScene scene([&](Scene& s) {
        s.createRoot("Camera").addComponent<Camera>().background = {0.1f, 0.2f, 0.3f, 1};
        const struct {
            Vec2 at;
            float turn, scale;
            bool flip;
        } kSprites[] = {{{-4, 0}, 0, 7.3f, false}, {{3, 1}, 33, 5.1f, true}, {{0, -3}, -120, 3.7f, false}};
        for (const auto& k : kSprites) {
            SceneObject& o = s.createRoot("Sprite");
            o.setLocalPosition({k.at.x, k.at.y, 0});
            o.setLocalRotation(k.turn);
            o.setLocalScale({k.scale, k.scale * 0.8f, 1});
            auto& sr = o.addComponent<SpriteRenderer>();
            sr.sprite = Sprite::create(picture);
            sr.flipX = k.flip;
        }
    });
    BothWays out{};
    scene.offscreen.frame().setPlainDrawing(true);
    scene.render();
    const std::vector<Rgba8> plain = scene.offscreen.pixels();
    out.plain = render::measureOverdraw(scene.offscreen.frame().drawList());
    scene.offscreen.frame().setPlainDrawing(false);
    scene.render();
    out.quick = render::measureOverdraw(scene.offscreen.frame().drawList());
    const std::vector<Rgba8>& quick = scene.offscreen.pixels();
    for (size_t i = 0; i < plain.size(); ++i)
        out.worst = std::max({out.worst, std::abs(plain[i].r - quick[i].r), std::abs(plain[i].g - quick[i].g),
                              std::abs(plain[i].b - quick[i].b)});
    return out;
}

TEST(PictureCoverage, TurnedFlippedScaledSpritesCoverTheSamePixelsWithLessFilled) {
    const BothWays b = drawnBothWays(banded());
    EXPECT_LE(b.worst, 1);
    EXPECT_LT(b.quick.drawn, b.plain.drawn * 0.6);
    EXPECT_LT(b.quick.blended, b.plain.blended * 0.4);
}

TEST(PictureCoverage, TheGapBetweenShapesIsNotFilled) {
    const BothWays b = drawnBothWays(twoDiscs());
    EXPECT_LE(b.worst, 1);
    // The discs fill 2 * pi * 45^2 of the 400 x 100 texels (32 %); their cells a little more.
    EXPECT_LT(b.quick.drawn, b.plain.drawn * 0.5);
}

// A picture (decoded on its first use) of `w` x `h` texels coloured by `colour(x, y)`, rows bottom-up.
TexturePtr picture(int w, int h, std::function<Rgba8(int, int)> colour) {
    return std::make_shared<Texture>(w, h, "rows", [colour](Rgba8* out, int width, int height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out[size_t(y) * size_t(width) + size_t(x)] = colour(x, y);
        return std::string();
    });
}

// A sky: from blue at the bottom row to pale at the top, in 8-bit levels as a baked gradient has them.
Rgba8 sky(int y, int h) {
    const float t = float(y) / float(h - 1);
    const auto level = [t](float a, float b) { return uint8_t(std::lround(a + (b - a) * t)); };
    return {level(89, 228), level(196, 247), level(251, 255), 255};
}

TEST(PictureCoverage, RowsOfOneColourAreMeasuredAsTheRowsWhereTheirShadingTurns) {
    struct Case {
        const char* what;
        int h;
        std::function<Rgba8(int, int)> colour;
        std::vector<int> stops;  // the rows measured, none when a row holds two colours
    };
    const Case cases[] = {
        {"a gradient", 300, [](int, int y) { return sky(y, 300); }, {0, 299}},
        {"a gradient up to a band of one colour", 300,
         [](int, int y) { return y < 150 ? sky(y, 151) : sky(150, 151); }, {0, 150, 299}},
        {"one colour", 40, [](int, int) { return Rgba8{10, 200, 30, 255}; }, {0, 39}},
        {"one row", 1, [](int, int) { return Rgba8{10, 200, 30, 128}; }, {0}},
        {"a gradient with one texel astray", 300,
         [](int x, int y) { return x == 5 && y == 100 ? Rgba8{0, 0, 0, 255} : sky(y, 300); }, {}},
        {"columns of one colour", 300, [](int x, int) { return sky(x, 8); }, {}},
    };
    for (const Case& c : cases) {
        const TexturePtr t = picture(8, c.h, c.colour);
        ASSERT_NE(t->coverage(), nullptr) << c.what;
        std::vector<int> rows;
        for (const auto& stop : t->coverage()->rowColours) {
            rows.push_back(stop.row);
            EXPECT_EQ(stop.colour.b, c.colour(0, stop.row).b) << c.what << ", row " << stop.row;
        }
        EXPECT_EQ(rows, c.stops) << c.what;
    }
}

TEST(PictureCoverage, RowsOfOneColourAreDrawnShadedWithoutATextureAndCutWhereOpaqueGroundHidesThem) {
    const TexturePtr skyPicture = picture(1920, 1080, [](int, int y) { return sky(y, 1080); });
    // Opaque, but no row of one colour.
    const TexturePtr ground = picture(64, 64, [](int x, int y) { return Rgba8{uint8_t(x * 3), 120, uint8_t(y * 3), 255}; });
    rendertest::RenderedScene scene([&](Scene& s) {
        s.createRoot("Camera").addComponent<Camera>();
        SceneObject& skyObject = s.createRoot("Sky");
        skyObject.addComponent<SpriteRenderer>().sprite = Sprite::create(skyPicture);
        // A turned, half transparent copy, and the ground over the lowest third, edge to edge.
        SceneObject& turned = s.createRoot("Turned");
        turned.setLocalRotation(20);
        turned.setLocalScale({0.3f, 0.3f, 1});
        auto& tsr = turned.addComponent<SpriteRenderer>();
        tsr.sprite = Sprite::create(skyPicture);
        tsr.color = {1, 0.5f, 0.5f, 0.5f};
        tsr.sortingOrder = 1;
        SceneObject& groundObject = s.createRoot("Ground");
        groundObject.setLocalPosition({0, -3.6f, 0});
        groundObject.setLocalScale({30, 5.7f, 1});
        auto& gsr = groundObject.addComponent<SpriteRenderer>();
        gsr.sprite = Sprite::create(ground);
        gsr.sortingOrder = 2;
    });
    scene.render();
    const std::vector<Rgba8> quick = scene.offscreen.pixels();
    const render::FrameBuilder& frame = scene.offscreen.frame();
    for (const render::DrawBatch& batch : frame.drawList().batches()) {
        if (batch.texture != render::kNoTexture) {
            EXPECT_EQ(frame.textures().texture(batch.texture), ground.get());
        }
    }
    const double quickFill = render::measureOverdraw(frame.drawList()).drawn;
    // Measured, the sky keeps no pixels.
    EXPECT_TRUE(skyPicture->pixelsDropped());
    scene.offscreen.frame().setPlainDrawing(true);
    scene.render();
    const std::vector<Rgba8>& plain = scene.offscreen.pixels();
    int worst = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        worst = std::max({worst, std::abs(plain[i].r - quick[i].r), std::abs(plain[i].g - quick[i].g),
                          std::abs(plain[i].b - quick[i].b)});
    EXPECT_LE(worst, 2);
    // The sky's rows under the ground are left out.
    EXPECT_LT(quickFill, render::measureOverdraw(frame.drawList()).drawn - 0.3);
}

}  // namespace
