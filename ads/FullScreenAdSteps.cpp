/*
 * Carries out the load check, event logging, show and destroy steps for controllers that pass in
 * their own ad slot and texts. Nothing is stored here between calls: the slot stays with the
 * controller, and destroyAd is the one step that empties it. loadSucceeded comes first, as its
 * true result tells the controller that the ad may be kept and dereferenced.
 */
#include "ads/FullScreenAdSteps.h"

#include <cctype>

#include "engine/Log.h"

namespace ads {

namespace {

// "Rewarded ad" as it stands inside a sentence: "rewarded ad".
std::string inSentence(const char* name) {
    std::string s = name;
    // Only the first letter changes: "App open ad" becomes "app open ad". The cast is needed
    // because std::tolower is undefined for a negative char.
    if (!s.empty()) s[0] = char(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

bool loadSucceeded(engine::Log& log, const FormatTexts& texts, const engine::FullScreenAdPtr& ad,
                   const engine::AdError* error) {
    // An error wins even if an ad came with it. Past both checks the ad is not null, which callers
    // rely on when they register handlers on it.
    if (error) {
        log.error(std::string(texts.name) + " failed to load an ad with error : " + error->message);
        return false;
    }
    if (!ad) {
        log.error(texts.noAdLine);
        return false;
    }
    log.debug(std::string(texts.name) + " loaded with response : " + ad->responseInfo());
    return true;
}

void logAdEvents(engine::AdEvents& events, const engine::Ref<engine::Behaviour>& owner, const FormatTexts& texts) {
    const std::string name = texts.name;
    // The handlers outlive this call, so owner and name are captured by value. Once the owner is
    // gone they say nothing.
    auto say = [owner](const std::string& text) {
        if (auto* c = owner.getOrNull()) c->log().debug(text);
    };
    events.onPaid = [say, name](const engine::AdValue& v) {
        say(name + " paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
    };
    events.onImpression = [say, name] { say(name + " recorded an impression."); };
    events.onClicked = [say, name] { say(name + " was clicked."); };
    // A controller that wants another opening handler assigns its own after this call, replacing
    // this one.
    events.onOpened = [say, name] { say(name + " full screen content opened."); };
}

void showAd(engine::Log& log, const FormatTexts& texts, const engine::FullScreenAdPtr& held, bool fresh,
            const std::function<void(engine::FullScreenAd&)>& show) {
    // The null test has to come first, as canShow is called on the ad itself.
    if (held && held->canShow() && fresh) {
        if (texts.announcesShow) log.debug("Showing " + inSentence(texts.name) + ".");
        show(*held);
    } else {
        log.error(std::string(texts.name) + " is not ready yet.");
    }
    // Logged on both branches. The ad stays in the caller's slot even after it has shown, until a
    // load or destroy clears it.
    log.debug("AdLoadedStatus False");
}

void logResponseInfo(engine::Log& log, const engine::FullScreenAdPtr& held) {
    if (held) log.debug(held->responseInfo());
}

void destroyAd(engine::Log& log, const FormatTexts& texts, engine::FullScreenAdPtr& held) {
    if (held) {
        log.debug("Destroying " + inSentence(texts.name) + ".");
        held->destroy();
        // held is the caller's own slot, so this reset empties it there. An empty slot is accepted
        // and logs only the status line.
        held.reset();
    }
    log.debug("AdLoadedStatus False");
}

}  // namespace ads
