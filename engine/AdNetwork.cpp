#include "engine/AdNetwork.h"

#include "engine/Context.h"

namespace engine {

const char* adFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::AppOpen: return "app open";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
    }
    return "unknown";
}

AdRequest makeAdRequest(const Consent& consent) {
    AdRequest r;
    r.nonPersonalised = !(consent.answered && consent.personalised);
    return r;
}

std::string describeAdRequest(const AdRequest& request) {
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    return std::string("non-personalised: ") + yesNo(request.nonPersonalised) +
           ", child-directed: " + yesNo(request.childDirected);
}

namespace {

// Used while no network is wired: it initialises at once and never fills, so the ad code runs its
// failure paths. Callers are on the main loop, so answering at once keeps the main-thread promise.
class NoAdNetwork : public AdNetwork {
public:
    void initialise(std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    void load(AdFormat, const std::string&, const AdRequest&, LoadDone done) override {
        const AdError error{"no ads network is set up"};
        if (done) done(nullptr, &error);
    }
    BannerViewPtr createBanner(const std::string&) override { return std::make_shared<NoBanner>(); }

private:
    struct NoBanner : BannerView {
        void load(const AdRequest&) override {
            if (onLoadFailed) onLoadFailed(AdError{"no ads network is set up"});
        }
        void show() override {}
        void hide() override {}
        void destroy() override {}
        std::string responseInfo() const override { return {}; }
    };
};

}  // namespace

AdNetwork& Context::adNetwork() {
    static NoAdNetwork none;
    return adNetwork_ ? *adNetwork_ : none;
}

}  // namespace engine
