// Dependencies point one way: game folders -> engine/, platform/ -> engine/, app/ -> everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/layering/Layering.h"

namespace {

namespace fs = std::filesystem;

// Puts the messages one per line, so a failed expectation prints what was found and not just that
// the list was not empty.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

// Runs the check on the real tree, where an empty list is the pass. The fixture further down shows
// that the same check does report broken rules, which an empty result alone could not.
TEST(Layering, TheSourceTreeKeepsItsDependenciesPointingOneWay) {
    const std::vector<std::string> found = layering::faults(CARWASH_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(Layering, EverySettingsKeyIsNamedInItsHeader) {
    const std::vector<std::string> found = layering::keysWrittenOut(CARWASH_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(Layering, EveryNameSentByNameHasAReceiver) {
    const std::vector<std::string> found = layering::messagesNobodyReceives(CARWASH_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

// A small tree that keeps the rules: its sources, and the libraries CMakeLists.txt declares for them.
class LayeringTree : public ::testing::Test {
protected:
    // Builds the tree on disk for one test. The includes are plain text to the checks, so headers
    // such as engine/Log.h need not exist as files. Line counts matter here: the expected messages
    // name lines that follow from how many lines each file gets, so adding one shifts them.
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');   // a parameterised test's name has one
        // The directory carries the test's name, parameter included, so tests running at the same
        // time do not share files.
        root = fs::path(testing::TempDir()) / ("layering_" + name);
        // write() appends, so leftovers of an interrupted run would double the lines and move the
        // reported numbers.
        fs::remove_all(root);
        write("engine/Engine.h", "#include <vector>\n#include \"engine/Log.h\"\n");
        write("engine/Game.h", "#include \"engine/Engine.h\"\n#include \"engine/Log.h\"\n");
        write("engine/FrontEnd.h", "#include \"engine/render/FrameBuilder.h\"\n");
        // FrontEnd.h offers FrameBuilder.h but not what that includes in turn, which makes
        // Registries.h private to platform/ in the planted cases.
        write("engine/render/FrameBuilder.h", "#include \"engine/internal/Registries.h\"\n");
        write("platform/sdl/Window.cpp", "#include \"engine/Engine.h\"\n#include \"platform/sdl/Window.h\"\n");
        write("platform/sdl/Renderer.h", "#include \"engine/render/FrameBuilder.h\"\n");
        write("shell/AppController.h", "#include \"engine/Engine.h\"\n");
        write("ads/AdmobCalling.cpp", "#include \"shell/AppController.h\"\n");
        write("selection/SelectScript.cpp", "#include \"ads/AdmobCalling.h\"\n#include \"shell/AppController.h\"\n");
        write("washing/ToolsDrag.cpp", "#include \"shell/AppController.h\"\n#include \"engine/Game.h\"\n");
        // app/ reaches into platform/, a game folder and engine/internal/, and tests/ into app/,
        // to show that neither folder is restricted.
        write("app/main.cpp", "#include \"platform/sdl/Window.h\"\n#include \"selection/SelectScript.h\"\n"
                              "#include \"engine/internal/Registries.h\"\n");
        write("tests/engine/Test.cpp", "#include \"selection/SelectScript.h\"\n#include \"app/Run.h\"\n");
    }
    void TearDown() override { fs::remove_all(root); }
    // `washingUses`: the libraries washing/ names beside the engine and the shell.
    void declare(const std::string& washingUses = "") {
        write("CMakeLists.txt",
              "carwash_library(carwash_engine engine Threads::Threads)\n"
              "carwash_library(carwash_shell     shell     carwash_engine)\n"
              "carwash_library(carwash_ads       ads       carwash_engine carwash_shell)\n"
              "carwash_library(carwash_selection selection carwash_engine carwash_ads\n"
              "                carwash_shell)   # not carwash_washing\n"
              "carwash_library(carwash_washing   washing   carwash_engine carwash_shell" + washingUses + ")\n");
    }
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a check reads it. Appending lets a test add lines to a file that SetUp() wrote.
        std::ofstream(root / file, std::ios::app) << text;
    }
    fs::path root;
};

TEST_F(LayeringTree, ALibraryNamingAFolderItDoesNotIncludeIsReported) {
    // The leading space separates the name from carwash_shell, which it is appended to.
    declare(" carwash_selection");
    EXPECT_EQ(layering::faults(root),
              std::vector<std::string>{"CMakeLists.txt:6: carwash_washing names carwash_selection, which washing/ "
                                       "never includes"});
}

TEST_F(LayeringTree, AGameFolderWithoutALibraryIsReported) {
    declare();
    // The folder includes nothing but the engine, so the missing library is the single fault; the
    // comparison of names and includes is skipped for such a folder.
    write("drive/Road.cpp", "#include \"engine/Engine.h\"\n");
    EXPECT_EQ(layering::faults(root),
              std::vector<std::string>{"CMakeLists.txt: the game folder drive/ has no carwash_library of its own"});
}

TEST_F(LayeringTree, ASettingsKeyWrittenOutIsReported) {
    write("shell/Music.cpp", "if (prefs().getInt(keys::kMusic, 1)) {}\n    prefs().setInt( \"Music\", 0);\n");
    write("settings/Keys.h", "inline constexpr const char* kMusic = \"Music\";\n");
    write("engine/Prefs.cpp", "int Prefs::getInt(\"not a game key\");\n");
    EXPECT_EQ(layering::keysWrittenOut(root),
              std::vector<std::string>{"shell/Music.cpp:2: the settings key \"Music\" is written out; name it in "
                                       "settings/Keys.h"});
}

TEST_F(LayeringTree, ANameSentOrFiredThatNobodyListsIsReported) {
    // The list breaks over two lines, so it is found just if the file is matched as a whole.
    write("ads/Caller.h", "class Caller : public engine::Behaviour {\n    ENGINE_BEHAVIOUR(Caller, WatchRewardedVideo,\n"
                          "                     RewardGiven)\n};\n");
    write("selection/SelectScript.cpp", "    sendMessage(object().child(0), \"WatchRewardedVideo\");\n"
                                        "    sendMessage(*badge, \"WatchRewardedVidoe\");\n");
    write("content/scenes/Wash.cpp", "    in.event(in.length, \"RewardGiven\").event(2.0f, \"RewardGivn\", \"Car\");\n");
    EXPECT_EQ(layering::messagesNobodyReceives(root),
              (std::vector<std::string>{
                  "content/scenes/Wash.cpp:1: \"RewardGivn\" is sent by name, but no behaviour lists it in its "
                  "ENGINE_BEHAVIOUR line",
                  "selection/SelectScript.cpp:4: \"WatchRewardedVidoe\" is sent by name, but no behaviour lists it "
                  "in its ENGINE_BEHAVIOUR line"}));
}

// One planted line per case that breaks one rule.
struct Planted {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* file;
    // Written with its quotes or angle brackets, as it goes straight after #include.
    const char* include;
    std::vector<std::string> faults;   // the lines the check must report
};

class PlantedInclude : public LayeringTree, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedInclude, IsReportedWhereItIs) {
    declare();
    // The tree must be without faults before the line is planted; otherwise the comparison below
    // could not tie its messages to that line.
    EXPECT_TRUE(layering::faults(root).empty()) << joined(layering::faults(root));
    const Planted& p = GetParam();
    write(p.file, std::string("// planted\n#include ") + p.include + "\n");
    EXPECT_EQ(layering::faults(root), p.faults);
}

// The lists are compared whole, so a case also proves that its line breaks no other rule. In
// ThreeFoldersLoop one include closes two loops: shell now uses selection, which returns to shell
// both directly and through ads. The walk starts at ads, the first folder by name, so the longer
// loop is reported first. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Layering, PlantedInclude,
    ::testing::Values(
        Planted{"EngineIncludesAGameFolder", "engine/Engine.h", "\"shell/AppController.h\"",
                {"engine/Engine.h:4: engine/ includes \"shell/AppController.h\" from outside engine/"}},
        Planted{"EngineFileIncludesTheEngineAboveIt", "engine/Log.cpp", "\"engine/Engine.h\"",
                {"engine files use each other in a loop: engine/Engine -> engine/Log -> engine/Engine "
                 "(engine/Engine.h:2, engine/Log.cpp:2)"}},
        Planted{"EngineIncludesSdl", "engine/Input.cpp", "<SDL2/SDL.h>",
                {"engine/Input.cpp:2: engine/ includes the front end's <SDL2/SDL.h>"}},
        Planted{"PlatformIncludesApp", "platform/sdl/Window.cpp", "\"app/Game.h\"",
                {"platform/sdl/Window.cpp:4: platform/ includes \"app/Game.h\" of app/"}},
        Planted{"PlatformIncludesAGameFolder", "platform/headless/Clock.h", "\"ads/AdmobCalling.h\"",
                {"platform/headless/Clock.h:2: platform/ includes \"ads/AdmobCalling.h\" of ads/"}},
        Planted{"GameFolderIncludesPlatform", "ads/AdmobCalling.cpp", "\"platform/sdl/Window.h\"",
                {"ads/AdmobCalling.cpp:3: the game folder ads/ includes \"platform/sdl/Window.h\""}},
        Planted{"GameFolderIncludesAPrivateEngineHeader", "washing/ToolsDrag.cpp", "\"engine/internal/Scheduler.h\"",
                {"washing/ToolsDrag.cpp:4: the game folder washing/ includes \"engine/internal/Scheduler.h\", "
                 "which engine/Game.h does not offer"}},
        Planted{"GameFolderIncludesTheFrontEndsFace", "shell/AppController.h", "\"engine/render/FrameBuilder.h\"",
                {"shell/AppController.h:3: the game folder shell/ includes \"engine/render/FrameBuilder.h\", "
                 "which engine/Game.h does not offer"}},
        Planted{"PlatformIncludesAPrivateEngineHeader", "platform/sdl/Renderer.h", "\"engine/internal/Registries.h\"",
                {"platform/sdl/Renderer.h:3: platform/ includes \"engine/internal/Registries.h\", which neither "
                 "engine/FrontEnd.h nor engine/Game.h offers"}},
        Planted{"UndeclaredUse", "washing/NextBtnScript.cpp", "\"selection/CarManager.h\"",
                {"washing/NextBtnScript.cpp:2: washing/ includes \"selection/CarManager.h\" but carwash_washing "
                 "does not name selection/'s library"}},
        Planted{"TwoFoldersLoop", "shell/Nxtscene.cpp", "\"ads/AdmobCalling.h\"",
                {"shell/Nxtscene.cpp:2: shell/ includes \"ads/AdmobCalling.h\" but carwash_shell does not name "
                 "ads/'s library",
                 "game folders include each other in a loop: ads -> shell -> ads "
                 "(ads/AdmobCalling.cpp:1, shell/Nxtscene.cpp:2)"}},
        Planted{"ThreeFoldersLoop", "shell/AppController.h", "\"selection/SelectScript.h\"",
                {"shell/AppController.h:3: shell/ includes \"selection/SelectScript.h\" but carwash_shell does not "
                 "name selection/'s library",
                 "game folders include each other in a loop: ads -> shell -> selection -> ads "
                 "(ads/AdmobCalling.cpp:1, shell/AppController.h:3, selection/SelectScript.cpp:1)",
                 "game folders include each other in a loop: selection -> shell -> selection "
                 "(selection/SelectScript.cpp:2, shell/AppController.h:3)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
