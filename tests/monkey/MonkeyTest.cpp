// The monkey started in every scene of the build list: random play aimed at what a child can touch must
// end with no crash, no uncaught failure and no error line that is not an ad network's expected answer.
// Started in the wash bay, its spells of play must also reach every stage of the wash, the final next
// button and a car kept in the garage.
// CARWASH_MONKEY_INPUTS sets the number of inputs per scene (scripts/test.sh --sanitizers plays 100000).
// A build may split each scene's inputs into CARWASH_MONKEY_PARTS runs of their own seeds, which CTest
// runs side by side.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/Monkey.h"
#include "app/Run.h"
#include "content/BuildList.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessFrontEnd.h"

#ifndef CARWASH_MONKEY_PARTS
#define CARWASH_MONKEY_PARTS 1
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kParts = CARWASH_MONKEY_PARTS;

std::vector<std::string> sceneNames() {
    engine::Engine e;
    content::registerScenes(e.scenes());
    return e.scenes().names();
}

long inputsPerScene() {
    const char* v = std::getenv("CARWASH_MONKEY_INPUTS");
    return v && std::atol(v) > 0 ? std::atol(v) : 3000;
}

class MonkeyInScene : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(MonkeyInScene, PlaysWithoutACrashOrAnUnexpectedError) {
    const auto& [scene, part] = GetParam();
    // Preferences are written through at every change: in memory where the machine has it, so the
    // run measures the game and not the disk. Each run has its own folder, for the garage beside them.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::path(testing::TempDir());
    const fs::path dir =
        base / ("carwash_monkey_" + std::to_string(::getpid()) + "_" + scene + "_" + std::to_string(part));
    fs::remove_all(dir);
    fs::create_directories(dir);
    app::Options options;
    options.headless = true;
    options.scene = scene;
    options.monkey = (inputsPerScene() + kParts - 1) / kParts;
    options.seed = uint64_t(part);
    options.prefsFile = (dir / "settings.txt").string();
    headless::HeadlessFrontEnd frontEnd(options.frameTime);
    std::vector<std::string> missed;
    const auto stagesMissed = [&](const app::Monkey& monkey) {
        for (int s = 0; s < app::WashPlay::kStages; ++s)
            if (monkey.wash().reached(s) == 0) missed.push_back(app::WashPlay::stageName(s));
    };
    EXPECT_EQ(app::run(frontEnd, options, stagesMissed), 0) << "the summary line above counts the errors; they are in the log";
    if (scene == "CarWashingscene") {
        EXPECT_TRUE(missed.empty()) << "stages never reached: " << testing::PrintToString(missed);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MonkeyInScene,
                         ::testing::Combine(::testing::ValuesIn(sceneNames()), ::testing::Range(1, kParts + 1)),
                         [](const auto& info) {
                             const std::string& scene = std::get<0>(info.param);
                             const int part = std::get<1>(info.param);
                             if (kParts == 1) return scene;
                             return scene + "_part" + std::to_string(part) + "of" + std::to_string(kParts);
                         });

}  // namespace
