// Raw pointer events turned into each frame's pointer, touches and Back key.
#include "engine/Input.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// beginFrame folds the events fed since the last call into one frame, so a tap shorter than a
// frame still shows a press and a release, each with its own position.
TEST(Input, APressAndReleaseWithinOneFrameAreBothSeen) {
    Input in;
    in.feed(PointerEventKind::Down, 0, {10, 20});
    in.feed(PointerEventKind::Up, 0, {12, 22});
    in.feedBack();
    in.beginFrame();
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_TRUE(in.pointerReleased());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.pressPosition(), (Vec2{10, 20}));
    EXPECT_EQ(in.releasePosition(), (Vec2{12, 22}));
    EXPECT_TRUE(in.backPressed());

    // With nothing fed in between, the next frame shows no press, release or Back: these flags
    // last one frame.
    in.beginFrame();
    EXPECT_FALSE(in.pointerPressed());
    EXPECT_FALSE(in.pointerReleased());
    EXPECT_FALSE(in.backPressed());
}

TEST(Input, TouchesGoThroughTheirPhases) {
    struct Frame {
        std::vector<std::pair<PointerEventKind, Vec2>> events;   // finger 7
        int count;
        TouchPhase phase;
    };
    // One Input runs through all rows, so a row depends on those before it. An ended or canceled
    // touch is still counted in its own frame and gone in the next. Where count is 0 the phase is
    // not compared.
    const std::vector<Frame> frames = {
        {{{PointerEventKind::Down, {100, 100}}}, 1, TouchPhase::Began},
        {{}, 1, TouchPhase::Stationary},
        {{{PointerEventKind::Move, {110, 100}}, {PointerEventKind::Move, {130, 105}}}, 1, TouchPhase::Moved},
        {{}, 1, TouchPhase::Stationary},
        {{{PointerEventKind::Up, {130, 105}}}, 1, TouchPhase::Ended},
        {{}, 0, TouchPhase::Began},
        {{{PointerEventKind::Down, {5, 5}}, {PointerEventKind::Move, {6, 6}}}, 1, TouchPhase::Began},
        {{{PointerEventKind::Cancel, {6, 6}}}, 1, TouchPhase::Canceled},
        {{}, 0, TouchPhase::Began},
    };
    Input in;
    for (size_t f = 0; f < frames.size(); ++f) {
        for (auto& [kind, pos] : frames[f].events) in.feed(kind, 7, pos);
        in.beginFrame();
        // Stops the test on a mismatch, since touch(0) below needs a touch to exist.
        ASSERT_EQ(in.touchCount(), frames[f].count) << "frame " << f;
        if (frames[f].count) {
            EXPECT_EQ(in.touch(0).phase, frames[f].phase) << "frame " << f;
            EXPECT_EQ(in.touch(0).fingerId, 7);
        }
        // The two moves of this frame add up: from (100, 100) to (130, 105) is (30, 5), not the
        // last step's (20, 5).
        if (f == 2) {
            EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{30, 5}));
        }
    }
}

TEST(Input, TheFirstFingerIsThePointer) {
    Input in;
    in.feed(PointerEventKind::Down, 3, {100, 100});
    in.feed(PointerEventKind::Down, 5, {900, 900});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_EQ(in.pointerPosition(), (Vec2{100, 100}));

    // The second finger moves and lifts while finger 3 stays down, so the pointer must neither
    // move nor be released.
    in.feed(PointerEventKind::Move, 5, {800, 800});
    in.feed(PointerEventKind::Up, 5, {800, 800});
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerReleased());
    EXPECT_EQ(in.pointerPosition(), (Vec2{100, 100}));

    in.feed(PointerEventKind::Move, 3, {150, 120});
    in.beginFrame();
    EXPECT_EQ(in.pointerPosition(), (Vec2{150, 120}));
    // No Move to this place comes first: the Up event's own position becomes the release position.
    in.feed(PointerEventKind::Up, 3, {160, 120});
    in.beginFrame();
    EXPECT_TRUE(in.pointerReleased());
    EXPECT_EQ(in.releasePosition(), (Vec2{160, 120}));
}

}  // namespace
