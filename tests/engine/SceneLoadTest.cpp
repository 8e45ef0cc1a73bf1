// Scene loads requested during a frame, background loads, objects kept across loads, unknown scenes.
#include <gtest/gtest.h>

#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;
using probe::Probe;

// Steps an engine that has two scenes and checks at which point of a frame a requested load
// replaces the running one. The constructor brings "Start" up, runs one frame and clears the
// record, so the tests compare only what follows. Asker's update calls whatever function is stored
// in request, which lets a test ask for a load from inside a frame. The probes of both scenes
// append to the one calls list, so its order shows how the old scene's end and the new scene's
// start interleave.
class SceneLoad : public ::testing::Test {
protected:
    SceneLoad() {
        // A fixed step this long never falls due in these short runs, so no fixed updates appear
        // in the expected lists.
        e.timeSettings().fixedDeltaTime = 1000;
        e.scenes().add("Start", [&](Scene& s) {
            // The member is read at each update, so a test can set it after the scene is built;
            // while it is empty the update does nothing more.
            probe::addProbe(s.createRoot("Asker"), calls, {{"update", [&](Probe& p) { if (request) request(p); }}});
            probe::addProbe(s.createRoot("Bystander"), calls,
                            {{"Tick", [&](Probe& p) { calls.push_back("Tick sees " + p.scenes().active()->name()); }}});
        });
        e.scenes().add("Next", [&](Scene& s) { probe::addProbe(s.createRoot("Newcomer"), calls); });
        e.startScene("Start");
        e.step(1 / 60.f);
        calls.clear();
    }
    std::string active() { return e.scenes().active()->name(); }

    // Declared before the engine and so destroyed after it: the probes write here for as long as
    // the engine lives.
    Calls calls;
    Engine e;
    LogRecorder log{e.log()};
    std::function<void(Probe&)> request;
};

struct Request {
    const char* name;
    std::function<void(Scenes&)> load;
};

class SceneLoadRequest : public SceneLoad, public ::testing::WithParamInterface<Request> {};

TEST_P(SceneLoadRequest, TakesEffectAfterTheFramesSteps) {
    // With no delay the call falls due in the coming step, after the updates, and so shows which
    // scene is active once the load has been requested.
    e.find("Bystander")->getComponent<Probe>()->invoke("Tick", 0);
    request = [&](Probe& p) {
        GetParam().load(p.scenes());
        request = nullptr;
    };
    e.step(1 / 60.f);
    EXPECT_EQ(active(), "Next");
    // The rest of the step ran in the old scene: the other update and the scheduled call.
    EXPECT_EQ(calls, (Calls{"Asker update", "Bystander update", "Bystander Tick", "Tick sees Start", "Asker onDisable",
                            "Asker onDestroy", "Bystander onDisable", "Bystander onDestroy", "Newcomer awake",
                            "Newcomer onEnable"}));
    // Asker belonged to the unloaded scene, so a lookup by name no longer finds it.
    EXPECT_EQ(e.find("Asker"), nullptr);
    EXPECT_FALSE(e.scenes().loadPending());
}

// Scenes are numbered from zero in the order they were added: "Start" is 0 and "Next" is 1.
INSTANTIATE_TEST_SUITE_P(
    Engine, SceneLoadRequest,
    ::testing::Values(Request{"ByName", [](Scenes& s) { s.loadScene("Next"); }},
                      Request{"ByIndex", [](Scenes& s) { s.loadScene(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoad, ABackgroundLoadCompletesOneFrameLater) {
    e.scenes().loadSceneAsync("Next");
    e.step(1 / 60.f);
    EXPECT_EQ(active(), "Start");
    EXPECT_TRUE(e.scenes().loadPending());
    e.step(1 / 60.f);
    EXPECT_EQ(active(), "Next");
    // The old scene still gets its update in the frame that ends with the switch, hence two.
    EXPECT_EQ(probe::count(calls, "Asker update"), 2);
}

TEST_F(SceneLoad, ObjectsKeptAcrossLoadsSurviveWithTheirCalls) {
    Probe& keeper = *e.find("Bystander")->getComponent<Probe>();
    e.dontDestroyOnLoad(keeper.object());
    // At 60 frames per second this is due about six frames on, well after the load, so it runs
    // only if pending calls move along with the kept object.
    keeper.invoke("Tock", 0.1f);
    e.scenes().loadScene("Next");
    e.step(1 / 60.f);
    for (int i = 0; i < 10; ++i) e.step(1 / 60.f);

    EXPECT_EQ(active(), "Next");
    // Compares addresses: the kept object must be the same one, not a copy made for the new scene.
    ASSERT_EQ(e.find("Bystander"), &keeper.object());
    EXPECT_EQ(keeper.object().scene(), &e.scenes().persistent());
    EXPECT_EQ(probe::count(calls, "Bystander onDestroy"), 0);
    EXPECT_EQ(probe::count(calls, "Bystander onDisable"), 0);
    EXPECT_EQ(probe::count(calls, "Bystander Tock"), 1);
    // One step with the load and ten after it give eleven updates, so the switch costs the kept
    // object no frame.
    EXPECT_EQ(probe::count(calls, "Bystander update"), 11);
    EXPECT_EQ(probe::count(calls, "Asker onDestroy"), 1);
}

TEST_F(SceneLoad, AnUnknownSceneLogsAnErrorAndNothingChanges) {
    e.scenes().loadScene("Nowhere");
    e.scenes().loadScene(7);
    e.scenes().loadSceneAsync(-1);
    // Two steps, because a background load would only show in the second one.
    e.step(1 / 60.f);
    e.step(1 / 60.f);
    EXPECT_EQ(active(), "Start");
    EXPECT_NE(e.find("Asker"), nullptr);
    EXPECT_EQ(probe::count(calls, "Asker onDisable"), 0);
    // Each of the three requests logs exactly one line. The lines are indexed below, so a wrong
    // count has to end the test here.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("'Nowhere'"), std::string::npos);
    EXPECT_NE(log.lines()[1].text.find("7"), std::string::npos);
}

}  // namespace
