#pragma once
// The device as the game sees it: links, network reachability, keeping the screen awake, pictures kept
// for the user. Quitting is the engine's own (Engine::quit).
#include <string>

namespace engine {

// What became of a picture handed to the device to keep.
struct SavedPicture {
    bool saved = false;
    // Saved: the file it went to, or (in the browser) the name it was downloaded as. Not saved: why.
    std::string where;
    bool downloaded = false;   // handed to the browser, which keeps it with the user's downloads
};

class Device {
public:
    virtual ~Device() = default;
    // Opens an address in the browser: an http or https address as it is, or a page shipped with the game
    // (see isGamePage) from the game's own folder. Anything else is refused (returns false).
    virtual bool openLink(const std::string& url) = 0;
    virtual bool isNetworkReachable() = 0;
    virtual void setKeepScreenOn(bool on) = 0;
    // Keeps a PNG where the user keeps their pictures: the pictures folder on a desktop, a download in
    // the browser. `name` is a plain file name; a file of that name already there is never replaced.
    virtual SavedPicture savePicture(const std::string& name, const std::string& png) = 0;
};

// True for absolute http:// or https:// addresses with a host and no control characters or spaces.
bool isWebLink(const std::string& url);
// True for the address of a page shipped with the game, relative to the game's folder ("privacy/de.html"):
// plain names of letters, digits, '_', '-' and '.' joined by '/', none of them "." or "..", ending in
// ".html". Nothing else is looked up in the game's folder.
bool isGamePage(const std::string& path);

}  // namespace engine
