#pragma once
// The ads network as the game's ad code sees it: initialisation, full-screen ads loaded per format and
// unit id, a banner view, and events. Every callback (completion, load result, events, rewards) arrives
// on the main loop: an implementation that works on another thread posts them to Engine::mainThread().
// The app's foreground and background reports come from Engine::appState().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AdFormat { AppOpen, Interstitial, Rewarded, RewardedInterstitial };
const char* adFormatName(AdFormat f);

// What every ad request carries: the parent's consent answer and that the game is meant for children.
struct AdRequest {
    bool nonPersonalised = true;
    bool childDirected = true;
    bool operator==(const AdRequest&) const = default;
};
// A parent's answer to the consent question, as the game hands it to the network.
struct Consent {
    bool answered = false;       // the question was answered, either way
    bool personalised = false;   // and the answer allows personalised ads
    bool operator==(const Consent&) const = default;
};
// A new request with a consent answer: personalised only once the question was answered and accepted;
// until then, and after a decline, non-personalised.
AdRequest makeAdRequest(const Consent& consent);
// "non-personalised: yes, child-directed: yes", for the network's log.
std::string describeAdRequest(const AdRequest& request);

struct AdError {
    std::string message;
};
struct AdReward {
    std::string type;
    double amount = 0;
};
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

// The events an ad reports while it is on screen; unset handlers are skipped.
struct AdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToOpen;
};

// One loaded full-screen ad (app-open, interstitial, rewarded, rewarded interstitial).
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    // False once shown or destroyed.
    virtual bool canShow() const = 0;
    // The reward handler is used by the rewarded formats only.
    virtual void show(std::function<void(const AdReward&)> onReward = {}) = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;
    AdEvents events;
};
using FullScreenAdPtr = std::shared_ptr<FullScreenAd>;

// A full-width banner at the bottom of the screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    AdEvents events;
};
using BannerViewPtr = std::shared_ptr<BannerView>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // The game hands the consent answer over at start-up and each time a parent answers; every request
    // made after it carries it. Until then nothing was answered.
    void setConsent(const Consent& consent) { consent_ = consent; }
    const Consent& consent() const { return consent_; }
    AdRequest request() const { return makeAdRequest(consent_); }

    virtual void initialise(std::function<void()> onComplete) = 0;
    // Exactly one of `ad` and `error` is set, unless the network misbehaves.
    using LoadDone = std::function<void(FullScreenAdPtr ad, const AdError* error)>;
    virtual void load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadDone done) = 0;
    virtual BannerViewPtr createBanner(const std::string& unitId) = 0;

private:
    Consent consent_;
};

}  // namespace engine
