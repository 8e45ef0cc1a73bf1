/*
 * Connects the game to the desktop: it opens links, reports whether a network is up and stores
 * pictures. openLink() sorts an address into web link, shipped page or neither, and only the first
 * two reach open(). savePicture() takes its folder from picturesFolder(), which asks a helper
 * program first and then falls back on HOME. Both helper programs are started directly with an
 * argument list, and their exit is collected with waitpid.
 */
#include "platform/device/DesktopDevice.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/AtomicFile.h"

// POSIX leaves this declaration to the program. Both spawns pass it on, so the children inherit
// the game's environment.
extern char** environ;

namespace device {

bool anyNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // The address can be null for an interface that has none, so it is tested before its
        // family is read.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up;
}

namespace {

// A file:// address for an absolute path, every byte outside the unreserved set and '/' escaped.
std::string fileUrl(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    // Unsigned, because a negative char would index outside hex. A space (0x20) becomes %20, and a
    // UTF-8 é (C3 A9) becomes %C3%A9.
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool DesktopDevice::openLink(const std::string& url) {
    if (engine::isWebLink(url)) return open(url);
    if (engine::isGamePage(url)) {
        std::error_code ec;
        // Made absolute because fileUrl() needs a path that begins with a slash.
        const std::filesystem::path file = std::filesystem::absolute(gameFolder_ / url, ec);
        if (ec || !std::filesystem::is_regular_file(file, ec)) {
            log_.warning("the page '" + url + "' is not where the game's files are (" + gameFolder_.string() + ")");
            return false;
        }
        return open(fileUrl(file));
    }
    log_.warning("refused to open a link that is not http or https, nor a page of the game");
    return false;
}

// True means that the opener was started, not that a page appeared.
bool DesktopDevice::open(const std::string& url) {
    // The address goes to the opener as one argument: no shell ever sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        log_.warning("could not start the browser opener");
        return false;
    }
    // Reap the opener off the main loop, so it neither blocks a frame nor lingers as a zombie.
    std::thread([pid] {
        // Only the pid is captured, so this detached thread may outlive the device.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

namespace {

// The first line `program arg` prints, run without a shell; empty if it cannot run or prints nothing.
std::string firstLineOf(const char* program, const char* arg) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {program, arg, nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to close before the loop reads, or read() would never report the
    // end of the output.
    close(out[1]);
    std::string text;
    if (rc == 0) {
        char buffer[512];
        // The limit is tested before each read, so the text can reach 4095 + 512 = 4607 bytes, no
        // more.
        for (ssize_t n; text.size() < 4096 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
        // Output of a program that failed or was killed is not taken as an answer.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
    }
    close(out[0]);
    // Without a newline, find() gives npos and the whole text is returned.
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::filesystem::path picturesFolder() {
    const std::string named = firstLineOf("xdg-user-dir", "PICTURES");
    // A relative or empty answer is passed over for the HOME fallback.
    if (!named.empty() && named.front() == '/') return named;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::filesystem::path(home) / "Pictures";
}

engine::SavedPicture DesktopDevice::savePicture(const std::string& name, const std::string& png) {
    const std::filesystem::path folder = picturesFolder();
    if (folder.empty()) return {false, "there is no pictures folder or home folder"};
    // A plain name only: nothing of it may lead out of the folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return {false, "not a file name: " + name};
    const std::filesystem::path plain(name);
    std::filesystem::path file = folder / plain;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. For
    // shot.png the loop tries "shot (2).png" up to "shot (999).png", then gives up.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file, ec)); ++n) {
        if (n > 999) return {false, "too many pictures named " + name + " in " + folder.string()};
        file = folder / (plain.stem().string() + " (" + std::to_string(n) + ")" + plain.extension().string());
    }
    if (const std::string problem = engine::writeFileAtomically(file, png); !problem.empty()) {
        log_.warning("could not save a picture: " + problem);
        return {false, problem};
    }
    return {true, file.string()};
}

bool DesktopDevice::isNetworkReachable() {
    if (networkOverride) return *networkOverride;
    // Asked every frame by the no-internet notice: look at the interfaces at most twice a second.
    using clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double>(clock::now().time_since_epoch()).count();
    // A negative lastCheck_ means never checked. At 60 frames a second this queries about once in
    // 30 frames and repeats the last result in between.
    if (lastCheck_ < 0 || now - lastCheck_ > 0.5) {
        lastCheck_ = now;
        lastResult_ = anyNetworkInterfaceUp();
    }
    return lastResult_;
}

}  // namespace device
