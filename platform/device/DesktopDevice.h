#pragma once
// The device on a desktop or phone build: the OS opener for links (no shell) and for the pages shipped
// with the game, the network interfaces for reachability, with an override for tests.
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

}  // namespace device
