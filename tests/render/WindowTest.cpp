// The game in a real window, on a private virtual display: what the window shows matches the headless
// frame, mouse clicks and the Escape key reach the game, and without any display the game says so in one
// line and stops. Skipped where the virtual display or the input tool is not installed.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/render/RenderTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

bool installed(const char* tool) {
    const std::string cmd = std::string("command -v ") + tool + " > /dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An X server of our own; it picks a free display number and tells us which.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // The X server's chatter is not the test's; a failed redirect only leaves it on the console.
            FILE* quietOut = std::freopen("/dev/null", "w", stdout);
            FILE* quietErr = std::freopen("/dev/null", "w", stderr);
            (void)quietOut, (void)quietErr;
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

class Window : public ::testing::Test {
protected:
    // Runs a shell line with the game as $GAME and this test's folder as $DIR; returns the exit code.
    int shell(const std::string& line) {
        const fs::path script = dir_ / "run.sh";
        std::ofstream(script) << "GAME='" << CARWASH_GAME_BINARY << "'\nDIR='" << dir_.path().string() << "'\n"
                              << line << "\n";
        const int status = std::system(("bash " + script.string()).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool needDisplay() {
        if (!installed("Xvfb")) return false;
        display_ = std::make_unique<PrivateDisplay>();
        return !display_->name().empty();
    }
    bool windowless(const std::string& output) { return output.find("no window front end") != std::string::npos; }

    testsupport::TempFolder dir_{"window-test"};
    std::unique_ptr<PrivateDisplay> display_;
};

TEST_F(Window, WithoutADisplayTheGameSaysSoInOneLineAndStops) {
    const int code = shell(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \"$GAME\" --scene Demo "
        "--prefs \"$DIR/prefs.txt\" > \"$DIR/out.txt\" 2> \"$DIR/err.txt\"");
    const std::string err = readAll(dir_ / "err.txt");
    EXPECT_NE(code, 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST_F(Window, TheWindowShowsTheFrameTheHeadlessRendererDraws) {
    if (!needDisplay()) GTEST_SKIP() << "no Xvfb to open a window on";
    std::ofstream(dir_ / "shot.txt") << "wait 1\nscreenshot " << (dir_ / "shot.png").string() << "\n";
    const std::string args =
        " --scene RenderDemo --screen 1280x720 --script \"$DIR/shot.txt\" --prefs \"$DIR/prefs.txt\"";
    ASSERT_EQ(shell("\"$GAME\" --headless" + args + " > /dev/null && mv \"$DIR/shot.png\" \"$DIR/headless.png\""), 0);
    const int code = shell("DISPLAY=" + display_->name() + " \"$GAME\"" + args + " > \"$DIR/out.txt\" 2>&1");
    const std::string out = readAll(dir_ / "out.txt");
    if (windowless(out)) GTEST_SKIP() << "built without the window front end";
    ASSERT_EQ(code, 0) << out;
    if (out.find("renderer: software") != std::string::npos)
        GTEST_SKIP() << "no OpenGL on this display: SDL's software renderer rounds texture coordinates its own way";

    const rendertest::Png a = rendertest::readPng((dir_ / "headless.png").string());
    const rendertest::Png b = rendertest::readPng((dir_ / "shot.png").string());
    ASSERT_EQ(a.width, 1280);
    ASSERT_EQ(a.height, 720);
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);
    long close = 0, far = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        close += d <= 2;
        far += d > 32;
    }
    const double pixels = double(a.width) * a.height;
    EXPECT_GT(close / pixels, 0.99) << "pixels within 2 levels";
    EXPECT_LT(far / pixels, 0.0005) << "pixels far apart (edges may round differently)";
}

TEST_F(Window, ClicksAndTheEscapeKeyReachTheGame) {
    if (!installed("xdotool")) GTEST_SKIP() << "no xdotool to press keys and buttons";
    if (!needDisplay()) GTEST_SKIP() << "no Xvfb to open a window on";
    // The click button's centre in a 1280 x 720 window: (-460, 110) from the bottom middle, at 2/3 scale.
    // The game ends itself at the screenshot: late enough that a loaded machine still has its window for
    // the clicks and the key (at 8 s, a slow start left the key for a window already gone).
    const int code = shell("export DISPLAY=" + display_->name() +
                           "\n\"$GAME\" --scene RenderDemo --screen 1280x720 --prefs \"$DIR/prefs.txt\" "
                           "--screenshot-after 12 \"$DIR/end.png\" > \"$DIR/out.txt\" 2>&1 &\n"
                           "pid=$!\n"
                           "wid=$(timeout 10 xdotool search --sync --pid $pid | head -1)\n"
                           // A loaded machine may still be starting the scene: click again until it answers.
                           "for try in 1 2 3 4 5 6 7 8; do\n"
                           "  sleep 0.5\n"
                           "  xdotool mousemove --window $wid 333 647 click 1\n"
                           "  sleep 0.3\n"
                           "  grep -q 'render demo: click' \"$DIR/out.txt\" && break\n"
                           "done\n"
                           "xdotool key --window $wid Escape\n"
                           "wait $pid");
    const std::string out = readAll(dir_ / "out.txt");
    if (windowless(out)) GTEST_SKIP() << "built without the window front end";
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("render demo: click"), std::string::npos) << out;
    EXPECT_NE(out.find("render demo: back"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(dir_ / "end.png"));
}

}  // namespace

// Started a second time on the same settings from the desktop, where nobody reads the console, the game
// says so in a box, in the device's language, and stops once the box is closed; the line is still there.
// The first copy's hold on the folder is the test's own (the kernel's lock, as the game takes it). The
// box is drawn by a process SDL starts for it: a start whose box never came is tried once more, and
// what it said is kept for the failure message.
TEST_F(Window, ASecondCopyStartedByHandSaysSoInABox) {
    if (!installed("xdotool") || !installed("xwininfo")) GTEST_SKIP() << "no xdotool and xwininfo to find and close the box";
    if (!needDisplay()) GTEST_SKIP() << "no Xvfb to open a window on";
    const int code = shell("export DISPLAY=" + display_->name() +
                           "\nexec 9>> \"$DIR/carwash.lock\"\n"
                           "flock -n 9 || exit 3\n"
                           "printf 4242 > \"$DIR/carwash.lock\"\n"
                           "for attempt in 1 2; do\n"
                           "  start=$(date +%s%N)\n"
                           "  LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8 timeout 120 \"$GAME\" --prefs \"$DIR/prefs.txt\" "
                           "> \"$DIR/out.txt\" 2>&1 9>&- &\n"
                           "  game=$!\n"
                           "  box=\n"
                           "  for i in $(seq 600); do\n"
                           "    box=$(xwininfo -root -tree | grep '\"Bubble Car Wash\"' | awk '{print $1}' | head -1)\n"
                           "    [ -n \"$box\" ] || ! kill -0 $game 2>/dev/null && break\n"
                           "    sleep 0.1\n"
                           "  done\n"
                           "  echo \"$box\" > \"$DIR/box.txt\"\n"
                           // Return until the box goes: a loaded machine may not be reading keys yet.
                           "  for try in $(seq 120); do\n"
                           "    [ -n \"$box\" ] && kill -0 $game 2>/dev/null || break\n"
                           "    xdotool mousemove --window \"$box\" 20 20 windowfocus \"$box\" key Return\n"
                           "    sleep 0.5\n"
                           "  done\n"
                           "  wait $game\n"
                           "  echo $? > \"$DIR/code.txt\"\n"
                           "  [ -n \"$box\" ] && break\n"
                           "  { echo \"attempt $attempt: no box; the game ended with $(cat \"$DIR/code.txt\") after\" "
                           "\"$(( ($(date +%s%N) - start) / 1000000 )) ms, saying:\"; cat \"$DIR/out.txt\"; } "
                           ">> \"$DIR/attempts.txt\"\n"
                           "done");
    ASSERT_EQ(code, 0);
    const std::string out = readAll(dir_ / "out.txt");
    if (windowless(out)) GTEST_SKIP() << "built without the window front end";
    const std::string attempts = readAll(dir_ / "attempts.txt");
    EXPECT_NE(readAll(dir_ / "box.txt"), "\n") << "no box on the screen:\n" << attempts;
    if (!attempts.empty()) std::printf("a start without a box before the one that showed it:\n%s", attempts.c_str());
    EXPECT_EQ(readAll(dir_ / "code.txt"), "2\n") << out;
    EXPECT_NE(out.find("another copy of the game is already running on the settings in " + dir_.path().string() +
                       " (process 4242)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("language: de"), std::string::npos) << out;
}

TEST_F(Window, ASoftwareRendererDrawsSmallerAndScalesUpUnlessAskedForFullSize) {
    if (!needDisplay()) GTEST_SKIP() << "no Xvfb to open a window on";
    // Shapes drawn in code, and the baked pictures of a play scene, whose copies are made smaller too
    // (their outlines are smoothed more, and the scene moves on the window's own clock meanwhile).
    struct Case {
        const char* scene;
        double close;
    };
    for (const Case& c : {Case{"RenderDemo", 0.97}, Case{"DirtDriveScene", 0.95}}) {
        const char* scene = c.scene;
        SCOPED_TRACE(scene);
        std::ofstream(dir_ / "shot.txt") << "wait 1\nscreenshot " << (dir_ / "shot.png").string() << "\n";
        const std::string args = std::string(" --scene ") + scene +
                                 " --screen 1920x1080 --script \"$DIR/shot.txt\" --prefs \"$DIR/prefs.txt\"";
        ASSERT_EQ(shell("\"$GAME\" --headless" + args + " > /dev/null && mv \"$DIR/shot.png\" \"$DIR/headless.png\""), 0);
        const int code = shell("DISPLAY=" + display_->name() + " \"$GAME\"" + args + " > \"$DIR/out.txt\" 2>&1");
        const std::string out = readAll(dir_ / "out.txt");
        if (windowless(out)) GTEST_SKIP() << "built without the window front end";
        ASSERT_EQ(code, 0) << out;
        if (out.find("llvmpipe") == std::string::npos) GTEST_SKIP() << "this display's GL is not the software one";
        EXPECT_NE(out.find("renderer: drawing at 1280 x 720, scaled up to the window"), std::string::npos) << out;

        // Softer, but the same picture: the whole window, every part in its place and colour.
        const rendertest::Png a = rendertest::readPng((dir_ / "headless.png").string());
        const rendertest::Png b = rendertest::readPng((dir_ / "shot.png").string());
        ASSERT_EQ(b.width, 1920);
        ASSERT_EQ(b.height, 1080);
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        long close = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
            close += d <= 24;
        }
        EXPECT_GT(double(close) / (1920.0 * 1080.0), c.close) << "pixels within 24 levels of the sharp frame";
    }

    const std::string args = " --scene RenderDemo --screen 1920x1080 --script \"$DIR/shot.txt\" --prefs \"$DIR/prefs.txt\"";
    ASSERT_EQ(shell("DISPLAY=" + display_->name() + " \"$GAME\" --full-size" + args + " > \"$DIR/full.txt\" 2>&1"), 0);
    EXPECT_EQ(readAll(dir_ / "full.txt").find("renderer: drawing at"), std::string::npos);
}
