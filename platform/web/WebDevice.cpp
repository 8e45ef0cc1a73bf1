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
        // The lock arrives later, so it is kept on Module for the release; a refusal is ignored.
        navigator.wakeLock.request("screen").then(function(lock) { Module.carwashWakeLock = lock; }, function() {});
    } else if (Module.carwashWakeLock) {
        Module.carwashWakeLock.release();
        Module.carwashWakeLock = null;
    }
});

// The browser's own download of a file made on the page: a link to the bytes, clicked once.
EM_JS(int, downloadFile, (const char* name, const unsigned char* bytes, int length), {
    try {
        var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: "image/png"});
        var url = URL.createObjectURL(blob);
        var a = document.createElement("a");
        a.href = url;
        a.download = UTF8ToString(name);
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        document.body.removeChild(a);
        setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
        return 1;
    } catch (e) {
        console.warn("the picture could not be downloaded: " + e);
        return 0;
    }
});

}  // namespace

engine::SavedPicture WebDevice::savePicture(const std::string& name, const std::string& png) {
    if (!downloadFile(name.c_str(), reinterpret_cast<const unsigned char*>(png.data()), int(png.size())))
        return {false, "the browser did not take the download"};
    return {true, name, true};
}

// A page of the game's own is a relative address: the browser finds it beside the game's page.
bool WebDevice::openLink(const std::string& url) {
    if (!engine::isWebLink(url) && !engine::isGamePage(url)) return false;
    openInNewTab(url.c_str());
    return true;
}

bool WebDevice::isNetworkReachable() { return networkOverride.value_or(browserOnline() != 0); }

void WebDevice::setKeepScreenOn(bool on) {
    // Empty until the first call, so that one goes through even for false.
    if (keepScreenOn_ == on) return;
    keepScreenOn_ = on;
    keepAwake(on ? 1 : 0);
}

}  // namespace web
