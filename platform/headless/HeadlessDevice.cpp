/*
 * Applies the link check, then keeps links and pictures in memory.
 */
#include "platform/headless/HeadlessDevice.h"

namespace headless {

bool HeadlessDevice::openLink(const std::string& url) {
    if (!engine::isWebLink(url) && !engine::isGamePage(url)) return false;
    openedLinks.push_back(url);
    return true;
}

engine::SavedPicture HeadlessDevice::savePicture(const std::string& name, const std::string& png) {
    // Neither checked nor renumbered: repeated names stay as separate entries.
    savedPictures.emplace_back(name, png);
    return {true, name};
}

}  // namespace headless
