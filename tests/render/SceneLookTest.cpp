// How the main scenes look. Drawn the quick way (empty margins skipped, opaque parts unblended) they
// look the same as drawn the plain way, every picture whole and blended (the reference path of the
// frame builder); and they look as their reference pictures in tests/render/looks/ say, small copies
// drawn the plain way, so a change to the renderer cannot change the picture unseen.
//
// When a scene changes on purpose, write its reference again and look at it before committing:
//   CARWASH_WRITE_LOOKS=1 build/tests/tests_render --gtest_filter='*SceneLook*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/PngFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "settings/Keys.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/shell/ShellGame.h"

namespace {

using engine::Rgba8;

struct Moment {
    const char* name;
    const char* scene;
    const char* script;
};

const Moment kMoments[] = {
    {"Title", "CarSelectionScene1", "wait 1"},
    {"Carousel", "CarSelectionScene1", "wait 0.5\ntap-object Canvas/StartButton\nwait 4.5"},
    {"DirtDriveRacing", "DirtDriveScene", "wait 0.3\npress 230 230\nwait 2"},
    {"WashBaySoap", "CarWashingscene",
     "wait 2.5\ntap-object Canvas/UiButtons/Soapbtn\nwait 0.5\ndrag-object Tools/Soap 700 400 1"},
    {"FinalDriveRacing", "Lastscene", "wait 0.3\npress 230 230\nwait 2"},
};

// References are the screen shrunk by this factor (240 x 135), each pixel the mean of its block.
constexpr int kShrink = 8;

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;  // rows top-down
};

Picture shrink(const std::vector<Rgba8>& pixels, int width, int height) {
    Picture out{width / kShrink, height / kShrink, {}};
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int j = 0; j < kShrink; ++j)
                for (int i = 0; i < kShrink; ++i) {
                    const Rgba8 p = pixels[size_t(y * kShrink + j) * size_t(width) + size_t(x * kShrink + i)];
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                }
            constexpr int n = kShrink * kShrink;
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = {uint8_t((sum[0] + n / 2) / n),
                                                                      uint8_t((sum[1] + n / 2) / n),
                                                                      uint8_t((sum[2] + n / 2) / n), 255};
        }
    return out;
}

std::string referencePath(const Moment& m) {
    return std::string(CARWASH_SOURCE_DIR) + "/tests/render/looks/" + m.name + ".png";
}

class SceneLook : public shelltest::ShellGame, public ::testing::WithParamInterface<Moment> {
protected:
    void SetUp() override {
        engine.setScreenSize(1920, 1080);
        engine.prefs().setInt(keys::kConsentAnswered, 1);
        start(GetParam().scene);
        play(GetParam().script);
    }
};

TEST_P(SceneLook, DrawnTheQuickWayLooksAsDrawnWhole) {
    headless::OffscreenRenderer offscreen(engine);
    offscreen.frame().setPlainDrawing(true);
    offscreen.render();
    const std::vector<Rgba8> plain = offscreen.pixels();
    offscreen.frame().setPlainDrawing(false);
    offscreen.render();
    const std::vector<Rgba8>& quick = offscreen.pixels();
    ASSERT_EQ(plain.size(), quick.size());
    size_t off = 0;
    int worst = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const Rgba8 a = plain[i], b = quick[i];
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        worst = std::max(worst, d);
        off += d > 2;
    }
    EXPECT_LE(worst, 8);
    EXPECT_LT(double(off) / double(plain.size()), 0.0005) << off << " pixels differ by more than 2 levels";
}

TEST_P(SceneLook, LooksAsItsReference) {
    if (!rendertest::fontsInstalled()) GTEST_SKIP() << "the DejaVu fonts are not installed";
    const std::string reference = referencePath(GetParam());
    headless::OffscreenRenderer offscreen(engine);
    std::string error;
    if (std::getenv("CARWASH_WRITE_LOOKS")) {
        offscreen.frame().setPlainDrawing(true);
        offscreen.render();
        const Picture small = shrink(offscreen.pixels(), offscreen.width(), offscreen.height());
        ASSERT_TRUE(engine::render::writePng(reference, small.width, small.height, small.pixels.data(), error)) << error;
        GTEST_SKIP() << "wrote " << reference;
    }
    offscreen.render();
    const Picture now = shrink(offscreen.pixels(), offscreen.width(), offscreen.height());
    const rendertest::Png ref = rendertest::readPng(reference);
    ASSERT_EQ(ref.width, now.width) << "no reference picture at " << reference;
    ASSERT_EQ(ref.height, now.height);
    long total = 0;
    int worst = 0;
    for (size_t i = 0; i < now.pixels.size(); ++i) {
        const Rgba8 a = now.pixels[i];
        const unsigned char* b = &ref.rgba[i * 4];
        const int d = std::max({std::abs(a.r - b[0]), std::abs(a.g - b[1]), std::abs(a.b - b[2])});
        worst = std::max(worst, d);
        total += d;
    }
    const double mean = double(total) / double(now.pixels.size());
    // Small copies average out a filtered edge that moved by a fraction of a pixel; a picture drawn
    // wrong (a layer missing, moved, or in another colour) differs by far more.
    const bool same = worst <= 12 && mean <= 0.5;
    if (!same) {
        const std::string seen = std::string(CARWASH_BINARY_DIR) + "/looks/" + GetParam().name + ".png";
        engine::render::writePng(seen, now.width, now.height, now.pixels.data(), error);
        ADD_FAILURE() << GetParam().name << " differs from " << reference << " (worst " << worst << " levels, mean "
                      << mean << "); the picture drawn now is " << seen
                      << ". If the scene changed on purpose, write its reference again (see this test's file).";
    }
}

INSTANTIATE_TEST_SUITE_P(MainScenes, SceneLook, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
