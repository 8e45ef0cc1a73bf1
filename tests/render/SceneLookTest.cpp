// The main scenes drawn the quick way (empty margins skipped, opaque parts unblended) look the same as
// drawn the plain way, every picture whole and blended: the reference path of the frame builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/headless/OffscreenRenderer.h"
#include "tests/shell/ShellGame.h"

namespace {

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

class SceneLook : public shelltest::ShellGame, public ::testing::WithParamInterface<Moment> {};

TEST_P(SceneLook, DrawnTheQuickWayLooksAsDrawnWhole) {
    engine.setScreenSize(1920, 1080);
    engine.prefs().setInt("AppConstant", 1);
    start(GetParam().scene);
    play(GetParam().script);
    headless::OffscreenRenderer offscreen(engine);
    offscreen.frame().setPlainDrawing(true);
    offscreen.render();
    const std::vector<engine::Rgba8> plain = offscreen.pixels();
    offscreen.frame().setPlainDrawing(false);
    offscreen.render();
    const std::vector<engine::Rgba8>& quick = offscreen.pixels();
    ASSERT_EQ(plain.size(), quick.size());
    size_t off = 0;
    int worst = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const engine::Rgba8 a = plain[i], b = quick[i];
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        worst = std::max(worst, d);
        off += d > 2;
    }
    EXPECT_LE(worst, 8);
    EXPECT_LT(double(off) / double(plain.size()), 0.0005) << off << " pixels differ by more than 2 levels";
}

INSTANTIATE_TEST_SUITE_P(MainScenes, SceneLook, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
