#pragma once
// The device as the game sees it: links, network reachability, keeping the screen awake.
// Quitting is the engine's own (Engine::quit).
#include <string>

namespace engine {

class Device {
public:
    virtual ~Device() = default;
    // Opens an http or https address in the browser; anything else is refused (returns false).
    virtual bool openLink(const std::string& url) = 0;
    virtual bool isNetworkReachable() = 0;
    virtual void setKeepScreenOn(bool on) = 0;
};

// True for absolute http:// or https:// addresses with a host and no control characters or spaces.
bool isWebLink(const std::string& url);

}  // namespace engine
