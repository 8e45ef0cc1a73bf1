#pragma once
// The device in the browser: links open in a new tab, reachability is the browser's online flag (with an
// override for scenario scripts), the screen is kept awake with a wake lock where the browser has one.
#include <optional>
#include <string>

#include "engine/Device.h"

namespace web {

class WebDevice : public engine::Device {
public:
    bool openLink(const std::string& url) override;
    bool isNetworkReachable() override;
    void setKeepScreenOn(bool on) override;

    std::optional<bool> networkOverride;

private:
    std::optional<bool> keepScreenOn_;
};

}  // namespace web
