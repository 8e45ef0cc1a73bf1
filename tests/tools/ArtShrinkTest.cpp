// The browser's palette copy of the art: a shrunk picture decodes to the same size with every pixel in its
// alpha class (the game reads those on the CPU), close to the original colours, the same bytes on every run;
// a picture that 256 colours cannot carry is kept as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "tools/artshrink/PaletteShrink.h"

namespace {

using artshrink::Picture;
using artshrink::Rgba;

int alphaClass(uint8_t a) { return a == 0 ? 0 : a == 255 ? 2 : 1; }

Picture decode(const std::vector<uint8_t>& png) {
    Picture out;
    int channels = 0;
    stbi_uc* p = stbi_load_from_memory(png.data(), int(png.size()), &out.width, &out.height, &channels, 4);
    if (!p) return {};
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    std::memcpy(out.pixels.data(), p, out.pixels.size() * 4);
    stbi_image_free(p);
    return out;
}

// Like a baked picture: clear margins, a round body in flat cartoon tones (or, `shaded`, one colour
// running smoothly into another) with a smooth dark outline, over a soft shadow whose alpha runs through
// every partly clear level.
Picture drawnPicture(bool shaded = false) {
    Picture p{220, 140, {}};
    p.pixels.resize(size_t(p.width) * size_t(p.height), Rgba{0, 0, 0, 0});
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            Rgba& px = p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
            const double shadow = 1.0 - std::hypot((x - 110) / 100.0, (y - 120) / 14.0);
            if (shadow > 0) px = {20, 20, 40, uint8_t(std::lround(std::min(1.0, shadow) * 200))};
            const double edge = 60.0 - std::hypot(x - 110.0, y - 62.0);  // distance inside the body
            if (edge <= -1) continue;
            const double cover = std::clamp(edge + 0.5, 0.0, 1.0);
            const Rgba tone = y < 40 ? Rgba{255, 140, 190, 255} : y < 90 ? Rgba{240, 90, 150, 255} : Rgba{200, 60, 120, 255};
            const Rgba shade{uint8_t(230 - y), uint8_t(60 + x / 2), uint8_t(90 + (x + y) / 4), 255};
            const double ink = std::clamp(edge - 4.0, 0.0, 1.0);  // the outline: 4 pixels of dark ink
            auto inked = [&](uint8_t c) { return uint8_t(std::lround(40 * (1 - ink) + c * ink)); };
            const Rgba fill = shaded ? shade : tone;
            const Rgba body{inked(fill.r), inked(fill.g), inked(fill.b), 255};
            // the body over the shadow, as the baker's renderer composes it
            const double under = px.a / 255.0, a = cover + under * (1 - cover);
            auto mix = [&](uint8_t top, uint8_t low) { return uint8_t(std::lround((top * cover + low * under * (1 - cover)) / a)); };
            px = {mix(body.r, px.r), mix(body.g, px.g), mix(body.b, px.b), uint8_t(std::lround(a * 255))};
        }
    return p;
}

TEST(ArtShrink, ADrawnPictureKeepsItsSizeItsAlphaClassesAndItsLook) {
    const Picture picture = drawnPicture();
    const artshrink::Shrunk shrunk = artshrink::shrinkToPalette(picture);
    ASSERT_TRUE(shrunk.palette) << shrunk.why;
    const Picture back = decode(shrunk.png);
    ASSERT_EQ(back.width, picture.width);
    ASSERT_EQ(back.height, picture.height);

    int classChanges = 0, worst = 0;
    double sum = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const Rgba a = picture.pixels[i], b = back.pixels[i];
        classChanges += alphaClass(a.a) != alphaClass(b.a);
        const int d = std::max({std::abs(a.r * a.a - b.r * b.a) / 255, std::abs(a.g * a.a - b.g * b.a) / 255,
                                std::abs(a.b * a.a - b.b * b.a) / 255, std::abs(a.a - b.a)});
        worst = std::max(worst, d);
        sum += d;
    }
    EXPECT_EQ(classChanges, 0) << "pixels that moved between clear, partly clear and opaque";
    EXPECT_LE(sum / double(picture.pixels.size()), 1.0);
    EXPECT_LE(worst, 48);   // a dithered pixel here and there; the blocks they make stay true
    EXPECT_EQ(shrunk.worstBlock <= 8, true) << shrunk.worstBlock;

    // The same picture gives the same bytes: the web build's data file changes only when the art does.
    EXPECT_EQ(artshrink::shrinkToPalette(picture).png, shrunk.png);
}

TEST(ArtShrink, APictureOfFewColoursShrinksWithoutAnyChange) {
    Picture p{64, 48, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.pixels.push_back(x < 8 ? Rgba{0, 0, 0, 0} : y < 24 ? Rgba{90, 200, 250, 255} : Rgba{250, 210, 40, 128});
    const artshrink::Shrunk shrunk = artshrink::shrinkToPalette(p);
    ASSERT_TRUE(shrunk.palette) << shrunk.why;
    const Picture back = decode(shrunk.png);
    ASSERT_EQ(back.pixels.size(), p.pixels.size());
    for (size_t i = 0; i < p.pixels.size(); ++i)
        ASSERT_EQ(std::memcmp(&back.pixels[i], &p.pixels[i], 4), 0) << "pixel " << i;
}

TEST(ArtShrink, APictureThatTheColoursCannotCarryIsKept) {
    // Every pixel its own colour: no 256 colours come near it.
    Picture noise{96, 96, {}};
    std::mt19937 random{7};
    for (int i = 0; i < noise.width * noise.height; ++i)
        noise.pixels.push_back({uint8_t(random()), uint8_t(random()), uint8_t(random()), 255});
    const struct {
        const char* what;
        Picture picture;
        const char* why;
    } cases[] = {{"noise", noise, "fall below quality"}, {"a smooth shading", drawnPicture(true), "the palette shows"}};
    for (const auto& c : cases) {
        const artshrink::Shrunk shrunk = artshrink::shrinkToPalette(c.picture);
        EXPECT_FALSE(shrunk.palette) << c.what;
        EXPECT_NE(shrunk.why.find(c.why), std::string::npos) << c.what << ": " << shrunk.why;
        EXPECT_TRUE(shrunk.png.empty()) << c.what;
    }
}

TEST(ArtShrink, PalettePngsOfEveryDepthDecodeAsTheyWereMade) {
    // Odd widths put the last pixel of a row inside a byte at 1, 2 and 4 bits a pixel.
    for (const int colours : {1, 2, 3, 4, 5, 16, 17, 256}) {
        artshrink::Indexed image{13, 5, {}, {}};
        for (int c = 0; c < colours; ++c)
            image.palette.push_back({uint8_t(c * 7), uint8_t(255 - c), uint8_t(c * 31), uint8_t(c % 3 == 0 ? 255 : c)});
        std::mt19937 random{uint32_t(colours)};
        for (int i = 0; i < image.width * image.height; ++i) image.indices.push_back(uint8_t(random() % colours));
        const Picture want = artshrink::expand(image);
        const Picture got = decode(artshrink::encodeIndexedPng(image));
        ASSERT_EQ(got.width, image.width) << colours << " colours";
        ASSERT_EQ(got.height, image.height);
        for (size_t i = 0; i < want.pixels.size(); ++i)
            ASSERT_EQ(std::memcmp(&got.pixels[i], &want.pixels[i], 4), 0) << colours << " colours, pixel " << i;
    }
}

}  // namespace
