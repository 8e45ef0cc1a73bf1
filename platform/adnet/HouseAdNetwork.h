#pragma once
// Our own ads network: local "house ads" shown as full-screen cards drawn by the engine. Nothing goes
// over the network. Fill, latency and failures are settings, so tests can walk every path; every callback
// reaches the game through the engine's main-thread queue. The worker thread is optional: without it the
// latency is counted on the game clock (as a build without threads would).
#include <array>
#include <condition_variable>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/AdNetwork.h"

namespace engine {
class Engine;
}

namespace adnet {

struct HouseAdSettings {
    // Per format (index = AdFormat): whether a load finds an ad.
    std::array<bool, 4> fill{true, true, true, true};
    bool bannerFill = true;
    // Unit ids that never fill, whatever their format.
    std::set<std::string> unfilledUnits;
    // Seconds from a request to its answer.
    double latency = 0;
    bool useWorkerThread = false;
    // Set: every load fails with this text (instead of "no fill").
    std::string loadError;
    // Set: showing fails to open with this text.
    std::string showError;
    // Seconds a rewarded card counts down before the reward.
    float rewardCountdown = 5;
};

class HouseAdNetwork : public engine::AdNetwork {
public:
    explicit HouseAdNetwork(engine::Engine& engine, HouseAdSettings settings = {});
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // Read at each request; change between requests only, on the main thread.
    HouseAdSettings settings;

    void initialise(std::function<void()> onComplete) override;
    void load(engine::AdFormat format, const std::string& unitId, const engine::AdRequest& request,
              LoadDone done) override;
    engine::BannerViewPtr createBanner(const std::string& unitId) override;

    // Every request so far, for tests: what was asked for and the consent answer and children's flag it carried.
    struct Requested {
        std::string unitId;
        engine::AdRequest request;
    };
    std::vector<Requested> requests;

    // Runs `work` on the main loop once the latency has passed.
    void answer(std::function<void()> work);
    // Keeps the request in `requests` and logs it with its consent and children's flags.
    void record(const std::string& format, const std::string& unitId, const engine::AdRequest& request);

private:
    void workerLoop();

    engine::Engine& engine_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace adnet
