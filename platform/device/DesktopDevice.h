#pragma once
// The device on a desktop or phone build: the OS opener for links (no shell) and for the pages shipped
// with the game, the network interfaces for reachability (with an override for tests), the user's
// pictures folder for saved pictures.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Device.h"
#include "engine/Log.h"

namespace device {

class DesktopDevice : public engine::Device {
public:
    // `gameFolder`: where the pages shipped with the game are (the game's data folder).
    DesktopDevice(engine::Log& log, std::filesystem::path gameFolder) : log_(log), gameFolder_(std::move(gameFolder)) {}
    bool openLink(const std::string& url) override;
    bool isNetworkReachable() override;
    void setKeepScreenOn(bool on) override { keepScreenOn_ = on; }
    bool keepScreenOn() const { return keepScreenOn_; }
    // Into the folder picturesFolder() names, as "NAME", else "NAME (2)" and so on.
    engine::SavedPicture savePicture(const std::string& name, const std::string& png) override;

    std::optional<bool> networkOverride;

private:
    bool open(const std::string& url);

    engine::Log& log_;
    std::filesystem::path gameFolder_;
    bool keepScreenOn_ = false;
    double lastCheck_ = -1;
    bool lastResult_ = true;
};

// True when any interface other than loopback is up and has an address.
bool anyNetworkInterfaceUp();

// The user's pictures folder as the desktop names it (`xdg-user-dir PICTURES`, run without a shell), else
// $HOME/Pictures; empty when there is no home either.
std::filesystem::path picturesFolder();

}  // namespace device
