// When a renderer draws smaller than the screen, and at what size.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawingSizeCap.h"

using engine::render::DrawingSizeCap;

namespace {

void feed(DrawingSizeCap& cap, double seconds, int frames) {
    for (int i = 0; i < frames; ++i) cap.frameTook(seconds);
}

}  // namespace

TEST(DrawingSizeCap, EngagesAfterFramesStaySlowAndStaysEngaged) {
    DrawingSizeCap cap;
    feed(cap, 1.0 / 60, 3 * DrawingSizeCap::kWindow);
    EXPECT_FALSE(cap.capped()) << "smooth frames keep the full size";
    // Scene loads are hitches, not a slow device.
    for (int i = 0; i < 3 * DrawingSizeCap::kWindow; ++i) {
        cap.frameTook(0.5);
        feed(cap, 1.0 / 60, 10);
    }
    EXPECT_FALSE(cap.capped());
    feed(cap, 1.0 / 30, DrawingSizeCap::kWindow - 1);
    EXPECT_FALSE(cap.capped()) << "not before a whole window of slow frames";
    cap.frameTook(1.0 / 30);
    EXPECT_TRUE(cap.capped());
    EXPECT_EQ(cap.drawingSize(1920, 1080).width, 1280);
    feed(cap, 1.0 / 200, 3 * DrawingSizeCap::kWindow);
    EXPECT_TRUE(cap.capped()) << "the picture does not switch back and forth";
    EXPECT_EQ(cap.drawingSize(1920, 1080).width, 1280);
}

TEST(DrawingSizeCap, FramesStillSlowWhenCappedStepDownOnceMore) {
    DrawingSizeCap cap;
    cap.engage();
    feed(cap, 1.0 / 60, 3 * DrawingSizeCap::kWindow);
    EXPECT_EQ(cap.drawingSize(1920, 1080).width, 1280) << "60 a second is smooth enough";
    feed(cap, 1.0 / 52, DrawingSizeCap::kWindow - 1);
    EXPECT_EQ(cap.drawingSize(1920, 1080).width, 1280);
    cap.frameTook(1.0 / 52);
    EXPECT_EQ(cap.drawingSize(1920, 1080).width, 960);
    EXPECT_EQ(cap.drawingSize(1920, 1080).height, 540);
    // Each further window of slow frames takes one more step, down to the last; at 10 frames a second
    // a window is its seconds' worth.
    for (int width : {800, 640, 640}) {
        feed(cap, 1.0 / 10, int(DrawingSizeCap::kWindowSeconds * 10));
        EXPECT_EQ(cap.drawingSize(1920, 1080).width, width);
    }
}

TEST(DrawingSizeCap, OnceCappedFramesJustUnder60StepDownUnlessTheDisplayPacesThem) {
    // 58 a second: a frame's own work misses 60; a display's frame of 1/58 s is its jitter.
    for (const bool paced : {false, true}) {
        DrawingSizeCap cap;
        cap.setPacedByDisplay(paced);
        cap.engage();
        feed(cap, 1.0 / 58, 2 * DrawingSizeCap::kWindow);
        EXPECT_EQ(cap.drawingSize(1920, 1080).width, paced ? 1280 : 800) << (paced ? "paced" : "own work");
    }
}

// Frames paced by a 60 Hz display last one or two display frames: late ones are counted, not averaged.
void feedPaced(DrawingSizeCap& cap, int lateOfTen, int frames) {
    for (int i = 0; i < frames; ++i) cap.frameTook(i % 10 < lateOfTen ? 2.0 / 60 : 1.0 / 60);
}

TEST(DrawingSizeCap, FramesPacedByTheDisplayStepDownWhenManyComeLateForTwoWindows) {
    struct Case {
        const char* what;
        int lateOfTen;
        int windows;
        int width;  // of a 1920 x 1080 screen, drawn by a software device
    };
    const Case cases[] = {
        {"50 a second: one frame in five late", 2, 1, 1280},
        {"50 a second for two windows", 2, 2, 960},
        {"50 a second for four windows", 2, 4, 800},
        {"a frame in ten late (54 a second) stays", 1, 6, 1280},
        {"most frames late (under 40 a second): a step a window", 6, 2, 800},
    };
    for (const Case& c : cases) {
        DrawingSizeCap cap;
        cap.setPacedByDisplay(true);
        cap.engage();
        feedPaced(cap, c.lateOfTen, c.windows * DrawingSizeCap::kWindow);
        EXPECT_EQ(cap.drawingSize(1920, 1080).width, c.width) << c.what;
    }
    // A new scene warming up fills a window with late frames at most: no step.
    DrawingSizeCap cap;
    cap.setPacedByDisplay(true);
    cap.engage();
    feedPaced(cap, 4, DrawingSizeCap::kWindow);
    feedPaced(cap, 0, DrawingSizeCap::kWindow);
    feedPaced(cap, 4, DrawingSizeCap::kWindow);
    EXPECT_EQ(cap.drawingSize(1920, 1080).width, 1280);
}

TEST(DrawingSizeCap, AVerySlowDeviceStepsDownWithinSeconds) {
    // About 3 frames a second, each longer than a hitch, in a row (the first alone counts as a hitch),
    // timed by their work and paced by the display: a step every window's seconds, not every minute.
    const double frame = 0.35;
    const int window = int(std::ceil(DrawingSizeCap::kWindowSeconds / frame));
    for (const bool paced : {false, true}) {
        DrawingSizeCap cap;
        cap.setPacedByDisplay(paced);
        feed(cap, frame, 1 + window - 1);
        EXPECT_FALSE(cap.capped()) << (paced ? "paced" : "own work");
        cap.frameTook(frame);
        EXPECT_EQ(cap.drawingSize(1920, 1080).width, 1280) << (paced ? "paced" : "own work");
        feed(cap, frame, 3 * window);
        EXPECT_EQ(cap.drawingSize(1920, 1080).width, 640) << (paced ? "paced" : "own work");
    }
}

TEST(DrawingSizeCap, ANewScenesWarmUpIsNotASlowDevice) {
    // A third of a window of 80 ms frames (under a hitch, over any average) while a scene warms up,
    // then smooth frames: the window's median is smooth, so the size stays.
    DrawingSizeCap cap;
    cap.engage();
    feed(cap, 0.08, DrawingSizeCap::kWindow / 3);
    feed(cap, 1.0 / 70, DrawingSizeCap::kWindow - DrawingSizeCap::kWindow / 3);
    EXPECT_EQ(cap.drawingSize(1920, 1080).width, 1280);
}

TEST(DrawingSizeCap, DisabledNeverCaps) {
    DrawingSizeCap cap;
    cap.setEnabled(false);
    cap.engage();
    feed(cap, 1.0 / 10, 2 * DrawingSizeCap::kWindow);
    EXPECT_FALSE(cap.capped());
    EXPECT_EQ(cap.drawingSize(1920, 1080).width, 1920);
}

TEST(DrawingSizeCap, CappedSizeKeepsTheScreensProportions) {
    struct Case {
        int w, h, expectW, expectH;
    };
    const Case cases[] = {
        {1920, 1080, 1280, 720},  // the reference screen
        {1080, 1920, 720, 1280},  // a phone held upright
        {2732, 2048, 1109, 831},  // a big tablet, 4:3
        {1280, 720, 1280, 720},   // already small enough
        {800, 600, 800, 600},
    };
    DrawingSizeCap cap;
    cap.engage();
    for (const Case& c : cases) {
        const auto s = cap.drawingSize(c.w, c.h);
        EXPECT_EQ(s.width, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.expectH) << c.w << "x" << c.h;
    }
    DrawingSizeCap uncapped;
    EXPECT_EQ(uncapped.drawingSize(2732, 2048).width, 2732);
}

TEST(DrawingSizeCap, SoftwareDevicesByTheNamesTheirDriversGive) {
    struct Case {
        const char* device;
        bool software;
    };
    const Case cases[] = {
        {"software", true},                                                        // SDL's own renderer
        {"opengl, llvmpipe (LLVM 19.1.7, 256 bits)", true},                        // Mesa
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        {"Microsoft Basic Render Driver, Software Adapter", true},
        {"opengl, Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Apple GPU", false},
        {"Adreno (TM) 610", false},
        {"", false},  // a browser that names no device
    };
    for (const Case& c : cases) EXPECT_EQ(DrawingSizeCap::softwareDevice(c.device), c.software) << c.device;
}
