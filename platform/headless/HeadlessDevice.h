#pragma once
// The device for tests and scenario runs: links are recorded, never opened; reachability is a switch.
#include <string>
#include <vector>

#include "engine/Device.h"

namespace headless {

class HeadlessDevice : public engine::Device {
public:
    bool openLink(const std::string& url) override;
    bool isNetworkReachable() override { return network; }
    void setKeepScreenOn(bool on) override { keepScreenOn = on; }

    bool network = true;
    bool keepScreenOn = false;
    std::vector<std::string> openedLinks;   // only the http/https ones and the game's pages, which would have opened
};

}  // namespace headless
