#pragma once
// The device on a desktop or phone build: the OS opener for links (no shell), the network interfaces for
// reachability, with an override for tests.
#include <optional>
#include <string>

#include "engine/Device.h"
#include "engine/Log.h"

namespace device {

class DesktopDevice : public engine::Device {
public:
    explicit DesktopDevice(engine::Log& log) : log_(log) {}
    bool openLink(const std::string& url) override;
    bool isNetworkReachable() override;
    void setKeepScreenOn(bool on) override { keepScreenOn_ = on; }
    bool keepScreenOn() const { return keepScreenOn_; }

    std::optional<bool> networkOverride;

private:
    engine::Log& log_;
    bool keepScreenOn_ = false;
    double lastCheck_ = -1;
    bool lastResult_ = true;
};

// True when any interface other than loopback is up and has an address.
bool anyNetworkInterfaceUp();

}  // namespace device
