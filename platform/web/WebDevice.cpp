#include "platform/web/WebDevice.h"

#include <emscripten/emscripten.h>

namespace web {

namespace {

// A new tab that cannot reach back into the game's page (window.open then returns no handle).
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

EM_JS(int, browserOnline, (), { return navigator.onLine ? 1 : 0; });

EM_JS(void, keepAwake, (int on), {
    if (!navigator.wakeLock) return;
    if (on) {
        navigator.wakeLock.request("screen").then(function(lock) { Module.carwashWakeLock = lock; }, function() {});
    } else if (Module.carwashWakeLock) {
        Module.carwashWakeLock.release();
        Module.carwashWakeLock = null;
    }
});

}  // namespace

// A page of the game's own is a relative address: the browser finds it beside the game's page.
bool WebDevice::openLink(const std::string& url) {
    if (!engine::isWebLink(url) && !engine::isGamePage(url)) return false;
    openInNewTab(url.c_str());
    return true;
}

bool WebDevice::isNetworkReachable() { return networkOverride.value_or(browserOnline() != 0); }

void WebDevice::setKeepScreenOn(bool on) {
    if (keepScreenOn_ == on) return;
    keepScreenOn_ = on;
    keepAwake(on ? 1 : 0);
}

}  // namespace web
