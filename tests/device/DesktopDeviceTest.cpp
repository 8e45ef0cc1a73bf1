// Links leave the game only as http or https addresses, handed to the OS opener as one argument with no
// shell in between; the network switch for tests overrides what the interfaces say.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Device.h"
#include "engine/Log.h"
#include "platform/device/DesktopDevice.h"

namespace {

namespace fs = std::filesystem;

TEST(WebLink, OnlyAbsoluteHttpAndHttpsAddressesPass) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The refused addresses cover a missing host, a host that starts with a dash, other schemes,
    // no scheme at all, and white space inside the address.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"https://example.com/a?b=c&d='e';$(f)", true},   // harmless without a shell
        {"https://", false},
        {"https:///path", false},
        {"https://-oProxyCommand=x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nsecond", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isWebLink(c.url), c.ok) << c.url;
}

// Puts a script named xdg-open first on the PATH, so that opening a link runs it instead of the
// desktop's opener. The script records its arguments in a file, which receivedArgs() reads back.
class DesktopDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("carwash-device-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // A stand-in opener that writes each argument it gets on a line of its own.
        const fs::path opener = dir / "xdg-open";
        // The quoted "$@" keeps each argument whole, so an address that had been split would show
        // up as extra lines.
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                     (dir / "args.txt").string() + "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        // getenv returns null for an unset variable, which a std::string can't be built from.
        oldPath = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        // The PATH belongs to the whole process, so later tests would otherwise inherit the
        // script's directory.
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    std::string receivedArgs() {
        const fs::path file = dir / "args.txt";
        // The opener runs on its own, so this waits up to 200 times 10 ms, or 2 s, for its file.
        // The shell creates the file before it writes the first line, hence the short extra pause.
        // If no file appears, the result is empty.
        for (int i = 0; i < 200 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir;
    std::string oldPath;
    engine::Log log;
    engine::LogRecorder rec{log};
    device::DesktopDevice device{log};
};

TEST_F(DesktopDeviceTest, TheAddressReachesTheOpenerAsOneUntouchedArgument) {
    const std::string url = "https://example.com/p?x=1;touch${IFS}pwned&y=$(id)";
    ASSERT_TRUE(device.openLink(url));
    // The script adds one newline per argument, so a second argument or any changed character
    // breaks the match.
    EXPECT_EQ(receivedArgs(), url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(DesktopDeviceTest, OtherAddressesAreRefusedWithALogLineAndNothingStarts) {
    EXPECT_FALSE(device.openLink("file:///etc/passwd"));
    EXPECT_TRUE(rec.contains("refused to open a link"));
    // Gives an opener started by mistake time to create its file before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "args.txt"));
}

TEST_F(DesktopDeviceTest, TheNetworkOverrideWins) {
    // Both values are tried, so whatever the machine's real network state is, one of them has to
    // override it or agree with it.
    device.networkOverride = false;
    EXPECT_FALSE(device.isNetworkReachable());
    device.networkOverride = true;
    EXPECT_TRUE(device.isNetworkReachable());
}

}  // namespace
