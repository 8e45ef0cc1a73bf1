#pragma once
// The device in the browser: links open in a new tab, reachability is the browser's online flag (with an
// override for scenario scripts), the screen is kept awake with a wake lock where the browser has one,
// pictures are downloads.
#include <optional>
#include <string>

#include "engine/Device.h"

namespace web {

class WebDevice : public engine::Device {
public:
    bool openLink(const std::string& url) override;
    bool isNetworkReachable() override;
    void setKeepScreenOn(bool on) override;
    // A download of the file, which the browser names and keeps as it keeps any other.
    engine::SavedPicture savePicture(const std::string& name, const std::string& png) override;

    std::optional<bool> networkOverride;

private:
    std::optional<bool> keepScreenOn_;
};

}  // namespace web
