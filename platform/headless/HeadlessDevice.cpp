#include "platform/headless/HeadlessDevice.h"

namespace headless {

bool HeadlessDevice::openLink(const std::string& url) {
    if (!engine::isWebLink(url) && !engine::isGamePage(url)) return false;
    openedLinks.push_back(url);
    return true;
}

}  // namespace headless
