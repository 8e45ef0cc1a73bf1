#pragma once
// The device for tests and scenario runs: links and pictures are recorded, never opened or written;
// reachability is a switch.
#include <string>
#include <utility>
#include <vector>

#include "engine/Device.h"

namespace headless {

class HeadlessDevice : public engine::Device {
public:
    bool openLink(const std::string& url) override;
    bool isNetworkReachable() override { return network; }
    void setKeepScreenOn(bool on) override { keepScreenOn = on; }
    engine::SavedPicture savePicture(const std::string& name, const std::string& png) override;

    bool network = true;
    bool keepScreenOn = false;
    std::vector<std::string> openedLinks;   // only the http/https ones and the game's pages, which would have opened
    std::vector<std::pair<std::string, std::string>> savedPictures;   // name and PNG bytes
};

}  // namespace headless
