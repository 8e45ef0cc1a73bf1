// Work posted from other threads runs inside the main loop's step, on the main thread.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/Engine.h"

namespace {

using namespace engine;

TEST(MainThreadQueue, WorkPostedFromAWorkerRunsInsideStepOnTheMainThread) {
    Engine e;
    e.scenes().add("A", [](Scene&) {});
    e.startScene("A");
    std::thread::id ranOn;
    // A frame number no step can give, so it shows that the work has not run.
    long ranInFrame = -1;
    std::thread worker([&] {
        e.mainThread().post([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = e.time().frameCount;
        });
    });
    // After the join the post is complete, yet the work must still be waiting in the queue.
    worker.join();
    EXPECT_EQ(ranInFrame, -1);   // nothing runs outside the loop
    EXPECT_EQ(e.mainThread().pendingCount(), 1u);

    e.step(1 / 60.f);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(ranInFrame, 1);
    EXPECT_EQ(e.mainThread().pendingCount(), 0u);
}

TEST(MainThreadQueue, WorkPostedWhileTheQueueRunsWaitsAFrameAndAFailureStopsNothing) {
    Engine e;
    LogRecorder log(e.log());
    std::vector<std::string> ran;
    // The first step runs the three items posted here in order. The one posted from inside the
    // first item is left for the second step, so work that posts itself again cannot hold up a
    // frame.
    e.mainThread().post([&] {
        ran.push_back("first");
        e.mainThread().post([&] { ran.push_back("posted meanwhile"); });
    });
    e.mainThread().post([] { throw std::runtime_error("reward handler broke"); });
    e.mainThread().post([&] { ran.push_back("after the failure"); });

    e.step(1 / 60.f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure"}));
    // The exception is caught by the loop and becomes one error line that carries its text, and
    // the item behind it still runs.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("reward handler broke"), std::string::npos);

    e.step(1 / 60.f);
    EXPECT_EQ(ran.back(), "posted meanwhile");
}

}  // namespace
