#pragma once
// The steps the four full-screen formats' controllers (app open, interstitial, rewarded, rewarded
// interstitial) share: the request with the network's consent answer, the load result, the logged
// events (the banner's too), the show and the destroy. Each controller keeps its own ad, its own texts'
// name and what it does when an ad closes or fails to open.
#include <functional>
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace ads {

// How a format's log lines name it.
struct FormatTexts {
    const char* name;       // "Rewarded ad": the lines begin with it ("Rewarded ad was clicked.")
    const char* noAdLine;   // the line for a load that brought neither an ad nor an error
    bool announcesShow = true;   // "Showing rewarded ad." before the ad shows
};

// Asks the network for an ad of `format` with the consent answer it holds. `done` runs on the main loop
// with the result, and only while `owner` lives.
template <class Controller>
void requestAd(Controller& owner, engine::AdFormat format, const std::string& unitId,
               std::function<void(Controller&, const engine::FullScreenAdPtr&, const engine::AdError*)> done) {
    engine::AdNetwork& network = owner.engine().adNetwork();
    network.load(format, unitId, network.request(),
                 [self = engine::refOf(owner), done](engine::FullScreenAdPtr ad, const engine::AdError* error) {
                     if (auto* c = self.getOrNull()) done(*c, ad, error);
                 });
}

// The load result in the log: the failure, or the response of the ad loaded. True when `ad` is an ad to
// keep.
bool loadSucceeded(engine::Log& log, const FormatTexts& texts, const engine::FullScreenAdPtr& ad,
                   const engine::AdError* error);

// Logs an ad's payments, impressions, clicks and opening while `owner` lives (the banner's too). The close
// and the failure to open are the controller's own.
void logAdEvents(engine::AdEvents& events, const engine::Ref<engine::Behaviour>& owner, const FormatTexts& texts);

// Shows the ad held in `held` through `show` (the format's own call, with its reward handler or none)
// when there is one that can show and `fresh` holds, else "Rewarded ad is not ready yet." at error
// level; then "AdLoadedStatus False".
void showAd(engine::Log& log, const FormatTexts& texts, const engine::FullScreenAdPtr& held, bool fresh,
            const std::function<void(engine::FullScreenAd&)>& show);

// The response of the ad held in `held`, if any, in the log.
void logResponseInfo(engine::Log& log, const engine::FullScreenAdPtr& held);

// Destroys the ad held in `held`, if any ("Destroying rewarded ad."), then "AdLoadedStatus False".
void destroyAd(engine::Log& log, const FormatTexts& texts, engine::FullScreenAdPtr& held);

}  // namespace ads
