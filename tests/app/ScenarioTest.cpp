// The scenario runner: scripts that pass, expectations that fail with their line number, bad lines, and
// the game binary's answer to a scene that does not exist.
#include "app/Scenario.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Dump.h"
#include "content/BuildList.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "platform/headless/OffscreenRenderer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);   // throws (and fails the test) when it is not JSON
}

// The dump's entry for the object at `path`; an empty object (and a failure) when there is none.
const nlohmann::json& objectAt(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path << " in the dump";
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}

// "Yard": a counter button in the middle (each click stores "taps" and logs "clicked N"), a "Go" button
// at the bottom left that loads "Shed", and a world press area at the top right.
void buildYard(Scene& s) {
    s.createRoot("Camera").addComponent<Camera>();
    SceneObject& crate = s.createRoot("Crate");
    crate.setLocalPosition({6, 3, 0});
    crate.addComponent<BoxCollider>();
    auto crateTexture = std::make_shared<Texture>(100, 100, "crate");
    crate.addComponent<SpriteRenderer>().sprite = Sprite::create(crateTexture);

    SceneObject& canvas = s.createRoot("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& counter = canvas.createChild("Counter");
    counter.addComponent<UiRect>().at({0.5f, 0.5f}, {0, 0}, {300, 200});
    counter.addComponent<Image>();
    counter.addComponent<TextLabel>().text = "Tap";
    Context& e = s.engine();
    counter.addComponent<Button>().click([&e] {
        const int n = e.prefs().getInt("taps") + 1;
        e.prefs().setInt("taps", n);
        e.log().debug("clicked " + std::to_string(n));
    });
    SceneObject& go = canvas.createChild("Go");
    go.addComponent<UiRect>().at({0, 0}, {150, 150}, {200, 200});
    go.addComponent<Image>();
    go.addComponent<Button>().click([&e] { e.scenes().loadScene("Shed"); });
}

// Runs a script against the Yard scene inside the test process. run() starts the scene, plays the
// script and keeps the runner's message in error, since the runner itself ends with the call.
// Preferences and log belong to the fixture's engine, so a test can look at them afterwards.
class Scenario : public ::testing::Test {
protected:
    Scenario() {
        e.scenes().add("Yard", buildYard);
        e.scenes().add("Shed", [](Scene& s) { s.createRoot("Bench"); });
    }
    bool run(const std::string& script) {
        app::ScenarioHost host;
        host.engine = &e;
        // Builds an offscreen frame, which gives the runner an up-to-date layout without a window.
        host.layOut = [this] { offscreen.frame().build(); };
        app::ScenarioRunner runner(host);
        e.startScene("Yard");
        const bool ok = runner.runText(script);
        error = runner.error();
        return ok;
    }

    // Must stay above offscreen, whose initialiser takes this engine.
    Engine e;
    headless::OffscreenRenderer offscreen{e};
    std::string error;
};

// On the browser's own frame clock, frames last what they last, and a wait goes on under a full-screen
// ad, which stands the game's clock still (the script that waits there before closing the ad ends).
TEST_F(Scenario, OnTheDisplaysClockAWaitLastsItsTimeAlsoWhileAnAdPausesTheGame) {
    int frames = 0;
    app::ScenarioHost host;
    host.engine = &e;
    host.wallClock = true;
    host.stepFrame = [&] {
        if (++frames > 200) e.quit();  // a wait that never ends fails here, not in a hung test
        e.step(frames % 2 ? 0.04f : 0.06f);
    };
    app::ScenarioRunner runner(host);
    e.startScene("Yard");
    ASSERT_TRUE(runner.runText("frames 1\n")) << runner.error();
    e.pauseGameUnder(*e.find("Crate"));
    frames = 0;
    ASSERT_TRUE(runner.runText("wait 1\n")) << runner.error();
    EXPECT_TRUE(e.gamePaused());
    EXPECT_FALSE(e.quitRequested());
    EXPECT_EQ(frames, 20);
}

// The parameter is the screen size in pixels.
class ScenarioOnScreen : public Scenario, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ScenarioOnScreen, AScriptThatHoldsPassesAndLeavesADump) {
    e.setScreenSize(GetParam().first, GetParam().second);
    const fs::path dump = fs::path(CARWASH_BINARY_DIR) / "scenario-test" /
                          ("dump-" + std::to_string(GetParam().first) + ".json");
    fs::remove(dump);
    const std::string script =
        "# reference pixels of 1920 x 1080, whatever the screen\n"
        "frames 2\n"
        "expect-scene Yard\n"
        "tap 960 540          # the counter\n"
        "expect-pref taps 1\n"
        "expect-log clicked 1\n"
        "\n"
        "tap-object Canvas/Counter\n"
        "drag 100 1000 900 600 0.25\n"
        "expect-pref taps 2\n"
        "expect-no-log clicked 3\n"
        "expect-active Canvas/Counter true\n"
        "expect-text Canvas/Counter Tap\n"
        "wait 0.5\n"
        "dump " + dump.string() + "\n"
        "tap-object Canvas/Go\n"
        "expect-scene Shed\n";
    ASSERT_TRUE(run(script)) << error;

    const nlohmann::json json = readJson(dump);
    EXPECT_EQ(json["scene"], "Yard");
    EXPECT_EQ(json["prefs"]["taps"], 2);
    const nlohmann::json& counter = objectAt(json, "Canvas/Counter");
    EXPECT_EQ(counter["text"], "Tap");
    EXPECT_TRUE(counter["active"].get<bool>());
    // The layout in screen pixels: the counter's 300 x 200 box in the middle, its text inside it, the
    // crate's 1 x 1 picture around (6, 3) of the world.
    const float k = float(GetParam().second) / 1080.0f;
    const auto expectRect = [](const nlohmann::json& r, std::array<float, 4> want) {
        ASSERT_EQ(r.size(), 4u) << r;
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(r[i].get<float>(), want[i], 0.01f) << r;
    };
    expectRect(counter["rect"], {810 * k, 440 * k, 300 * k, 200 * k});
    const float ppu = 100 * k, cx = 960 * k, cy = 540 * k;
    expectRect(objectAt(json, "Crate")["bounds"], {cx + 5.5f * ppu, cy + 2.5f * ppu, ppu, ppu});
    const auto text = counter["textRect"].get<std::array<float, 4>>();
    EXPECT_GT(text[0], 810 * k);
    EXPECT_LT(text[0] + text[2], 1110 * k);
    EXPECT_GT(text[1], 440 * k);
    EXPECT_LT(text[1] + text[3], 640 * k);
    EXPECT_GT(text[2] * text[3], 0);
}

// The same script with the same coordinates runs on the reference size and on half of it, which
// shows that the runner scales its taps.
INSTANTIATE_TEST_SUITE_P(App, ScenarioOnScreen, ::testing::Values(std::pair{1920, 1080}, std::pair{960, 540}),
                         [](const auto& info) { return std::to_string(info.param.first); });

// What a script checks beyond the layout: the sounds started since the last dump, an animator's last
// trigger, whether particles play, a line's points; a position that is not a number still makes JSON.
TEST_F(Scenario, TheDumpShowsSoundsAnimatorsParticlesAndLines) {
    e.scenes().add("Stage", [](Scene& s) {
        SceneObject& bell = s.createRoot("Bell");
        bell.addComponent<SoundSource>().clip = "ding";
        AnimClip ring;
        ring.name = "ring";
        ring.key(AnimProperty::Scale, 0, {1, 1, 1});
        bell.addComponent<Animator>().addClip(ring).on("Ring", "ring");
        s.createRoot("Sparks").addComponent<ParticleEffect>().playOnAwake = false;
        s.createRoot("Trail").addComponent<LineRenderer>().setPositionCount(3);
        s.createRoot("Lost").setLocalPosition({std::nanf(""), 0, 0});
    });
    ASSERT_TRUE(e.startScene("Stage"));
    e.step(0.02f);
    SceneObject& bell = *e.find("Bell");
    bell.require<SoundSource>().play();
    bell.require<Animator>().setTrigger("Ring");
    e.step(0.02f);

    const nlohmann::json dump = nlohmann::json::parse(app::dumpJson(e));
    EXPECT_EQ(dump["sounds"], nlohmann::json::parse(R"([{"clip": "ding", "object": "Bell"}])"));
    EXPECT_EQ(objectAt(dump, "Bell")["animator"]["lastTrigger"], "Ring");
    EXPECT_EQ(objectAt(dump, "Bell")["sound"]["clip"], "ding");
    EXPECT_EQ(objectAt(dump, "Sparks")["particles"]["playing"], false);
    EXPECT_EQ(objectAt(dump, "Trail")["line"]["points"], 3);
    EXPECT_TRUE(objectAt(dump, "Lost")["position"][0].is_null());
    // Each dump shows the sounds started since the one before.
    EXPECT_TRUE(nlohmann::json::parse(app::dumpJson(e))["sounds"].empty());
}

// A script that has to fail, with the number of the failing line, counted from 1, and a part of
// the message expected for it.
struct BadLine {
    const char* name;
    const char* script;
    int line;
    const char* reason;
};

class ScenarioFailure : public Scenario, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScenarioFailure, StopsAtTheLineAndSaysWhy) {
    const BadLine& bad = GetParam();
    // A tap after the bad line would count: it must not run.
    EXPECT_FALSE(run(std::string(bad.script) + "\ntap 960 540\n"));
    EXPECT_EQ(error.rfind("script:" + std::to_string(bad.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    // The added tap would have stored "taps", so a missing key shows that the script stopped at
    // the bad line.
    EXPECT_FALSE(e.prefs().hasKey("taps"));
}

INSTANTIATE_TEST_SUITE_P(
    App, ScenarioFailure,
    ::testing::Values(
        BadLine{"WrongScene", "frames 1\nexpect-scene Shed", 2, "the scene is 'Yard', not 'Shed'"},
        BadLine{"MissingLog", "# only a comment\n\nexpect-log clicked", 3, "no log line contains \"clicked\""},
        BadLine{"PrefNotSet", "expect-pref taps 1", 1, "preference \"taps\" is not set, not 1"},
        BadLine{"StillActive", "frames 1\nexpect-active Canvas/Counter false", 2, "'Canvas/Counter' is active"},
        BadLine{"NoSuchObject", "tap-object Canvas/Nothing", 1, "no object at path 'Canvas/Nothing'"},
        BadLine{"OtherText", "frames 1\nexpect-text Canvas/Counter Tap me", 2, "'Canvas/Counter' shows \"Tap\""},
        BadLine{"NotALabel", "expect-text Canvas/Go Go", 1, "no text label at the start of 'Canvas/Go Go'"},
        BadLine{"UnknownCommand", "frames 1\njump 3", 2, "unknown command 'jump'"},
        BadLine{"NotANumber", "wait soon", 1, "'soon' is not a number"},
        BadLine{"MissingArgument", "frames 2\ntap 10", 2, "usage: tap X Y"},
        BadLine{"NegativeFrames", "frames -1", 1, "'-1' is not a frame count"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the game binary with `args`; returns its exit status and what it printed on both streams.
int runGame(const std::string& args, std::string& output) {
    // The shell splits args at spaces, and 2>&1 joins the error stream to the output that is read
    // here.
    const std::string cmd = std::string(CARWASH_GAME_BINARY) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    output.clear();
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    // Comes after reading to the end, since closing the pipe earlier would cut the game off in
    // mid-output. The result is a wait status that still has to be decoded; a game ended by a
    // signal has no exit code and gives -1.
    const int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameBinary, AnUnknownSceneExitsNonZeroAndListsTheScenes) {
    const testsupport::TempFolder dir("scenario-test");
    const fs::path prefs = dir / "nope-prefs.txt";
    std::string out;
    EXPECT_NE(runGame("--headless --scene Nope --prefs " + prefs.string(), out), 0);
    EXPECT_NE(out.find("'Nope'"), std::string::npos) << out;
    Engine e;
    content::registerScenes(e.scenes());
    ASSERT_GT(e.scenes().count(), 0);
    for (const std::string& name : e.scenes().names()) EXPECT_NE(out.find("  " + name + "\n"), std::string::npos) << name;
}

TEST(GameBinary, AFailedScriptExitsNonZeroWithItsLineNumber) {
    const testsupport::TempFolder dir("scenario-test");
    const fs::path script = dir / "fails-on-line-3.txt";
    std::ofstream(script) << "frames 2\n# the next line cannot hold\nexpect-log a line nobody writes\n";
    std::string out;
    EXPECT_EQ(runGame("--headless --prefs " + (dir / "script-prefs.txt").string() + " --script " + script.string(), out),
              1);
    EXPECT_NE(out.find(script.string() + ":3: no log line contains"), std::string::npos) << out;
}

// Two copies of the game on one settings folder: the second says so and leaves the folder as it finds
// it (a write of the first one in flight, a car it is saving), and once the first has gone, by any
// means, the next copy starts.
TEST(GameBinary, ASecondCopyOnTheSameSettingsFolderIsRefusedUntilTheFirstEnds) {
    const testsupport::TempFolder dir("second-copy");
    const fs::path prefs = dir / "prefs.txt", firstLog = dir / "first.txt", script = dir / "frames.txt";
    std::ofstream(script) << "frames 2\n";
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const int out = ::open(firstLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(CARWASH_GAME_BINARY, CARWASH_GAME_BINARY, "--headless", "--scene", "Demo", "--seconds", "100000",
                "--prefs", prefs.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The first copy holds the folder once its number is in the lock file, and has opened its settings
    // (dropping any cut-off write it finds) once its scene runs: only then are the files below its.
    const fs::path lock = dir / "carwash.lock";
    auto readAll = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto started = [&] {
        return readAll(lock) == std::to_string(first) && readAll(firstLog).find("demo: ") != std::string::npos;
    };
    for (int i = 0; i < 3000 && !started(); ++i) ::usleep(20000);
    ASSERT_TRUE(started()) << readAll(firstLog);

    fs::create_directories(dir / "garage");
    std::ofstream(dir / "prefs.txt.tmp") << "a settings write under way";
    std::ofstream(dir / "garage" / "000001.png") << "a car being saved";
    std::string out;
    EXPECT_EQ(runGame("--headless --scene Garage --prefs " + prefs.string() + " --script " + script.string(), out), 2);
    EXPECT_NE(out.find("carwash: another copy of the game is already running on the settings in " + dir.path().string() +
                       " (process " + std::to_string(first) + ")"),
              std::string::npos)
        << out;
    EXPECT_TRUE(fs::exists(dir / "prefs.txt.tmp"));
    EXPECT_TRUE(fs::exists(dir / "garage" / "000001.png"));

    ::kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_EQ(runGame("--headless --scene Garage --prefs " + prefs.string() + " --script " + script.string(), out), 0)
        << out;
}

// What loading the settings reported is there for expect-log: the runner listens before they are opened.
struct DamagedPrefs {
    const char* name;
    std::string bytes;
    const char* reason;
};
// googletest prints parameters through this function; without it the report would show the raw
// bytes of the struct.
void PrintTo(const DamagedPrefs& c, std::ostream* os) { *os << c.name; }

class GameBinaryPrefs : public ::testing::TestWithParam<DamagedPrefs> {};

TEST_P(GameBinaryPrefs, AWarningWhileLoadingTheSettingsIsSeenByTheScript) {
    const testsupport::TempFolder dir("scenario-test");
    const fs::path prefs = dir / (std::string("damaged-") + GetParam().name + ".txt");
    std::ofstream(prefs, std::ios::binary | std::ios::trunc) << GetParam().bytes;
    const fs::path script = dir / (std::string("expects-damaged-") + GetParam().name + ".txt");
    std::ofstream(script) << "expect-log Prefs: damaged file " << prefs.string() << " (" << GetParam().reason
                          << ")\nframes 2\nexpect-scene Demo\n";
    std::string out;
    EXPECT_EQ(runGame("--headless --scene Demo --prefs " + prefs.string() + " --script " + script.string(), out), 0)
        << out.substr(0, 2000);
    EXPECT_TRUE(fs::exists(fs::path(prefs).concat(".damaged")));
}

// OverLarge puts 3145728 line ends after its header line, three times the limit of 1048576 bytes,
// so it is turned down for its size, while Garbage is small and fails on its header.
INSTANTIATE_TEST_SUITE_P(
    Files, GameBinaryPrefs,
    ::testing::Values(DamagedPrefs{"Garbage", "not a settings file\n", "unknown header"},
                      DamagedPrefs{"OverLarge", "carwash-prefs 1\n" + std::string(3 << 20, '\n'),
                                   "larger than 1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
