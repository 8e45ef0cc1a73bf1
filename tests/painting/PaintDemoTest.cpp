// The "PaintDemo" scene as the game builds it: a drag paints the layer it starts on and no other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "content/BuildList.h"
#include "engine/Engine.h"
#include "painting/newColoring1.h"
#include "shell/AppController.h"

namespace {

// Starts the registered scene headlessly, runs one frame so that the four layers have their
// working textures, and copies those textures as a baseline. A test then plays scripted drags and
// asks which layers differ from that baseline. The baseline is never refreshed, so results add up
// over the drags in one test.
class PaintDemo : public ::testing::Test {
protected:
    void SetUp() override {
        AppController::resetStatics();
        // The listener has to be registered before the size is set, otherwise the controller would
        // miss this resize.
        engine.onScreenResize.push_back(AppController::setScreenSize);
        engine.setScreenSize(1920, 1080);
        content::registerScenes(engine.scenes());
        ASSERT_TRUE(engine.startScene("PaintDemo"));
        app::ScenarioHost host;
        host.engine = &engine;
        runner = std::make_unique<app::ScenarioRunner>(host);
        play("frames 1");
        for (int mode = 0; mode < 4; ++mode) {
            engine::SceneObject* layer = engine.find("Layer " + std::to_string(mode));
            ASSERT_NE(layer, nullptr);
            painters.push_back(&layer->require<newColoring1>());
            ASSERT_EQ(painters.back()->action, mode);
            ASSERT_TRUE(painters.back()->maskedSpriteTexture);
            snapshots.push_back(pixels(mode));
        }
    }
    void TearDown() override { AppController::resetStatics(); }

    void play(const std::string& script) { ASSERT_TRUE(runner->runText(script)) << runner->error(); }
    std::vector<engine::Rgba8> pixels(int mode) const {
        const engine::Texture& t = *painters[size_t(mode)]->maskedSpriteTexture;
        // Returns a copy, so a snapshot keeps its pixels while the layer is painted further.
        return {t.data(), t.data() + size_t(t.width()) * t.height()};
    }
    std::vector<bool> changed() const {
        std::vector<bool> out;
        for (int mode = 0; mode < 4; ++mode) out.push_back(pixels(mode) != snapshots[size_t(mode)]);
        return out;
    }

    engine::Engine engine;
    std::unique_ptr<app::ScenarioRunner> runner;
    std::vector<newColoring1*> painters;
    std::vector<std::vector<engine::Rgba8>> snapshots;
};

TEST_F(PaintDemo, ADragPaintsOnlyTheLayerItStartsOn) {
    // The soap layer sits top left, the sticker layer bottom right (reference pixels, y up).
    play("drag 250 700 750 900 0.3");
    EXPECT_EQ(changed(), (std::vector<bool>{true, false, false, false}));
    // The finished drag must also have dropped the paint flag, so the next drag has to raise it
    // again.
    EXPECT_FALSE(AppController::isReadyToPaint);

    play("drag 1250 200 1700 400 0.3");
    // Layer 0 still counts as changed from the first drag; only the last entry is new.
    EXPECT_EQ(changed(), (std::vector<bool>{true, false, false, true}));
}

}  // namespace
