// Links leave the game only as http or https addresses or as the game's own pages (from its folder), handed
// to the OS opener as one argument with no shell in between; the network switch for tests overrides what
// the interfaces say.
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

TEST(GamePage, OnlyPlainRelativePagesOfTheGamesFolderPass) {
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"privacy/de.html", true},
        {"privacy/pt_BR.html", true},
        {"index.html", true},
        {"../privacy/de.html", false},
        {"privacy/../../etc/passwd.html", false},
        {"/etc/privacy.html", false},
        {"privacy//de.html", false},
        {"privacy/de.htm", false},
        {"privacy/de.html?x=1", false},
        {"privacy/d e.html", false},
        {"file:///privacy/de.html", false},
        {".html", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isGamePage(c.path), c.ok) << c.path;
}

class DesktopDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "game" / "privacy");
        // A stand-in opener that writes each argument it gets on a line of its own.
        const fs::path opener = dir / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                     (dir / "args.txt").string() + "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        oldPath = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    std::string receivedArgs() {
        const fs::path file = dir / "args.txt";
        for (int i = 0; i < 200 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir = fs::temp_directory_path() / ("carwash-device-" + std::to_string(::getpid()));
    std::string oldPath;
    engine::Log log;
    engine::LogRecorder rec{log};
    device::DesktopDevice device{log, dir / "game"};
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

// The privacy policy shipped with the game opens from the game's folder, as a file address the opener
// takes as one argument (a space in the folder's name escaped); a page that is not there starts nothing.
TEST_F(DesktopDeviceTest, AGamePageOpensFromTheGamesFolderAndAMissingOneIsALogLine) {
    EXPECT_FALSE(device.openLink("privacy/de.html"));
    EXPECT_TRUE(rec.contains("the page 'privacy/de.html' is not where the game's files are"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "args.txt"));

    const fs::path folder = dir / "my games";
    fs::create_directories(folder / "privacy");
    std::ofstream(folder / "privacy" / "de.html") << "<!DOCTYPE html>";
    device::DesktopDevice installed{log, folder};
    ASSERT_TRUE(installed.openLink("privacy/de.html"));
    EXPECT_EQ(receivedArgs(), "file://" + dir.string() + "/my%20games/privacy/de.html\n");
}

// Saved pictures go where the desktop keeps the user's pictures, beside what is there, never over it.
TEST_F(DesktopDeviceTest, APictureGoesToThePicturesFolderTheDesktopNamesAndReplacesNothing) {
    const fs::path pictures = dir / "My Pictures";
    const fs::path named = dir / "xdg-user-dir";
    std::ofstream(named) << "#!/bin/sh\n[ \"$1\" = PICTURES ] && echo \"" + pictures.string() + "\"\n";
    fs::permissions(named, fs::perms::owner_all);
    fs::create_directories(pictures);
    std::ofstream(pictures / "car.png") << "kept from before";

    const engine::SavedPicture first = device.savePicture("car.png", "first");
    ASSERT_TRUE(first.saved) << first.where;
    EXPECT_FALSE(first.downloaded);
    EXPECT_EQ(fs::path(first.where), pictures / "car (2).png");
    const engine::SavedPicture second = device.savePicture("car.png", "second");
    EXPECT_EQ(fs::path(second.where), pictures / "car (3).png");
    std::ifstream kept(pictures / "car.png");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "kept from before");

    // A name that is not a plain file name is refused.
    EXPECT_FALSE(device.savePicture("../car.png", "x").saved);
}

TEST_F(DesktopDeviceTest, WithoutTheDesktopsNameForItPicturesGoToPicturesInTheHomeFolder) {
    const fs::path named = dir / "xdg-user-dir";
    std::ofstream(named) << "#!/bin/sh\nexit 1\n";
    fs::permissions(named, fs::perms::owner_all);
    const char* oldHome = getenv("HOME");
    const std::string home = oldHome ? oldHome : "";
    setenv("HOME", (dir / "home").c_str(), 1);
    const engine::SavedPicture saved = device.savePicture("car.png", "png");
    setenv("HOME", home.c_str(), 1);
    ASSERT_TRUE(saved.saved) << saved.where;
    EXPECT_EQ(fs::path(saved.where), dir / "home" / "Pictures" / "car.png");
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
