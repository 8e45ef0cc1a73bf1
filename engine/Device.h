#pragma once
// The device as the game sees it: links, network reachability, keeping the screen awake.
// Quitting is the engine's own (Engine::quit).
#include <string>

namespace engine {

class Device {
public:
    virtual ~Device() = default;
    // Opens an address in the browser: an http or https address as it is, or a page shipped with the game
    // (see isGamePage) from the game's own folder. Anything else is refused (returns false).
    virtual bool openLink(const std::string& url) = 0;
    virtual bool isNetworkReachable() = 0;
    virtual void setKeepScreenOn(bool on) = 0;
};

// True for absolute http:// or https:// addresses with a host and no control characters or spaces.
bool isWebLink(const std::string& url);
// True for the address of a page shipped with the game, relative to the game's folder ("privacy/de.html"):
// plain names of letters, digits, '_', '-' and '.' joined by '/', none of them "." or "..", ending in
// ".html". Nothing else is looked up in the game's folder.
bool isGamePage(const std::string& path);

}  // namespace engine
