// Dependencies point one way: game folders -> engine/, platform/ -> engine/, app/ -> everything.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/layering/Layering.h"

namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

TEST(Layering, TheSourceTreeKeepsItsDependenciesPointingOneWay) {
    const std::vector<std::string> found = layering::faults(CARWASH_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

// A small tree that keeps the rules, and one planted include per case that breaks one.
struct Planted {
    const char* name;
    const char* file;
    const char* include;
    std::vector<std::string> faults;   // the lines the check must report
};

class PlantedInclude : public ::testing::TestWithParam<Planted> {
protected:
    void SetUp() override {
        root = fs::path(testing::TempDir()) / ("layering_" + std::string(GetParam().name));
        fs::remove_all(root);
        write("engine/Engine.h", "#include <vector>\n#include \"engine/Log.h\"\n");
        write("platform/sdl/Window.cpp", "#include \"engine/Engine.h\"\n#include \"platform/sdl/Window.h\"\n");
        write("shell/AppController.h", "#include \"engine/Engine.h\"\n");
        write("ads/AdmobCalling.cpp", "#include \"shell/AppController.h\"\n");
        write("selection/SelectScript.cpp", "#include \"ads/AdmobCalling.h\"\n#include \"shell/AppController.h\"\n");
        write("app/main.cpp", "#include \"platform/sdl/Window.h\"\n#include \"selection/SelectScript.h\"\n");
        write("tests/engine/Test.cpp", "#include \"selection/SelectScript.h\"\n#include \"app/Run.h\"\n");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::app) << text;
    }
    fs::path root;
};

TEST_P(PlantedInclude, IsReportedWhereItIs) {
    EXPECT_TRUE(layering::faults(root).empty()) << joined(layering::faults(root));
    const Planted& p = GetParam();
    write(p.file, std::string("// planted\n#include ") + p.include + "\n");
    EXPECT_EQ(layering::faults(root), p.faults);
}

INSTANTIATE_TEST_SUITE_P(
    Layering, PlantedInclude,
    ::testing::Values(
        Planted{"EngineIncludesAGameFolder", "engine/Engine.h", "\"shell/AppController.h\"",
                {"engine/Engine.h:4: engine/ includes \"shell/AppController.h\" from outside engine/"}},
        Planted{"EngineIncludesSdl", "engine/Input.cpp", "<SDL2/SDL.h>",
                {"engine/Input.cpp:2: engine/ includes the front end's <SDL2/SDL.h>"}},
        Planted{"PlatformIncludesApp", "platform/sdl/Window.cpp", "\"app/Game.h\"",
                {"platform/sdl/Window.cpp:4: platform/ includes \"app/Game.h\" of app/"}},
        Planted{"PlatformIncludesAGameFolder", "platform/headless/Clock.h", "\"ads/AdmobCalling.h\"",
                {"platform/headless/Clock.h:2: platform/ includes \"ads/AdmobCalling.h\" of ads/"}},
        Planted{"GameFolderIncludesPlatform", "ads/AdmobCalling.cpp", "\"platform/sdl/Window.h\"",
                {"ads/AdmobCalling.cpp:3: the game folder ads/ includes \"platform/sdl/Window.h\""}},
        Planted{"TwoFoldersLoop", "shell/Nxtscene.cpp", "\"ads/AdmobCalling.h\"",
                {"game folders include each other in a loop: ads -> shell -> ads "
                 "(ads/AdmobCalling.cpp:1, shell/Nxtscene.cpp:2)"}},
        Planted{"ThreeFoldersLoop", "shell/AppController.h", "\"selection/SelectScript.h\"",
                {"game folders include each other in a loop: ads -> shell -> selection -> ads "
                 "(ads/AdmobCalling.cpp:1, shell/AppController.h:3, selection/SelectScript.cpp:1)",
                 "game folders include each other in a loop: selection -> shell -> selection "
                 "(selection/SelectScript.cpp:2, shell/AppController.h:3)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
