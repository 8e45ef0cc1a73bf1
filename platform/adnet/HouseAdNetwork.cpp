/*
 * Serves ads from local settings, with no request leaving the program. A load records the request,
 * fixes its outcome at once and hands the result to answer(), which delays it on the worker thread
 * or on the frame clock; both routes end in the engine's main-thread queue, where the game's
 * handlers run. A full-screen ad then waits for show() to build its card, while a banner draws
 * itself as soon as its answer arrives. Queued work holds shared pointers to the ad or banner, so
 * both must be owned by a shared_ptr.
 */
#include "platform/adnet/HouseAdNetwork.h"

#include <memory>

#include "engine/Engine.h"
#include "platform/adnet/HouseAdCard.h"

namespace adnet {

namespace {

bool isRewarded(engine::AdFormat f) {
    return f == engine::AdFormat::Rewarded || f == engine::AdFormat::RewardedInterstitial;
}

// An answer without the worker thread: it waits in the main-thread queue, frame by frame, until the frame
// clock reaches its due time (how a build without threads simulates the latency). The real frame time
// counts, so answers also arrive while an ad pauses the game.
struct WaitOnGameClock {
    engine::Engine* engine;
    double due;
    std::function<void()> work;
    void operator()() {
        // The slack absorbs rounding in the clock: in doubles, ten steps of 0.1 add up to just
        // under 1, and a due time of 1 would otherwise cost another frame.
        if (engine->time().realTime + 1e-9 < due) {
            // The copy keeps the absolute due time, so waiting again does not restart the latency.
            engine->mainThread().post(*this);
            return;
        }
        work();
    }
};

// Good for one showing: spent_ is set by show() or destroy() and never cleared, so another showing
// needs another load.
class HouseAd : public engine::FullScreenAd, public std::enable_shared_from_this<HouseAd> {
public:
    HouseAd(engine::Engine& engine, engine::AdFormat format, std::string unitId, std::string showError, float countdown)
        : engine_(engine), format_(format), unitId_(std::move(unitId)), showError_(std::move(showError)),
          countdown_(countdown) {}

    engine::AdFormat format() const override { return format_; }
    bool canShow() const override { return !spent_; }
    std::string responseInfo() const override {
        return std::string("house ") + engine::adFormatName(format_) + " ad for '" + unitId_ + "'";
    }
    void destroy() override {
        spent_ = true;
        if (auto* card = card_.getOrNull()) engine_.destroy(card->object());
    }

    void show(std::function<void(const engine::AdReward&)> onReward) override {
        if (spent_) return;
        // Set before the failure branch too: an ad that failed to open cannot be tried again.
        spent_ = true;
        // Each callback below captures this pointer, so the ad survives until they have run even
        // if the game drops its own.
        auto self = shared_from_this();
        if (!showError_.empty()) {
            const engine::AdError error{showError_};
            post([self, error] { call(self->events.onFailedToOpen, error); });
            return;
        }
        HouseAdCard& card = buildHouseAdCard(engine_, format_, countdown_);
        card_ = engine::refOf(card);
        // Other formats, and a show without a reward callback, leave the card's onReward unset.
        if (isRewarded(format_) && onReward)
            card.onReward = [self, onReward] { self->post([onReward] { onReward(engine::AdReward{"bubbles", 1}); }); };
        card.onClose = [self] { self->post([self] { call(self->events.onClosed); }); };
        card.onClick = [self] { self->post([self] { call(self->events.onClicked); }); };
        // One queued job keeps the order opened, impression, paid. The handlers are looked up when
        // the job runs, not when show() is called.
        post([self] {
            call(self->events.onOpened);
            call(self->events.onImpression);
            call(self->events.onPaid, engine::AdValue{0, "XXX"});
        });
    }

    // Handlers are copied before the call: a handler may load a new ad and drop this one.
    template <class Fn, class... Args>
    static void call(const Fn& handler, Args&&... args) {
        const Fn copy = handler;
        if (copy) copy(std::forward<Args>(args)...);
    }

private:
    void post(std::function<void()> work) { engine_.mainThread().post(std::move(work)); }

    engine::Engine& engine_;
    engine::AdFormat format_;
    std::string unitId_;
    std::string showError_;
    float countdown_;
    bool spent_ = false;
    engine::Ref<HouseAdCard> card_;
};

// The banner shows itself once it has loaded, along the bottom edge, which every screen then keeps clear
// (see buildHouseBanner).
class HouseBanner : public engine::BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    // Keeps references to both, so the network and the engine must outlive any load().
    HouseBanner(HouseAdNetwork& network, engine::Engine& engine, std::string unitId)
        : network_(network), engine_(engine), unitId_(std::move(unitId)) {}
    void load(const engine::AdRequest& request) override {
        network_.record("banner", unitId_, request);
        auto self = shared_from_this();
        // Outcome and error text are fixed now; changing the settings during the latency does not
        // alter an answer already under way. A set loadError overrides bannerFill.
        const bool fills = network_.settings.bannerFill && network_.settings.loadError.empty();
        const engine::AdError error{network_.settings.loadError.empty() ? "no fill" : network_.settings.loadError};
        network_.answer([self, fills, error] {
            // Destroyed while waiting: neither handler is called and nothing is drawn.
            if (self->destroyed_) return;
            if (fills) {
                self->loaded_ = true;
                // Drawn before onLoaded runs, so the handler can already show or hide the view.
                self->draw();
                auto h = self->onLoaded;
                if (h) h();
            } else {
                auto h = self->onLoadFailed;
                if (h) h(error);
            }
        });
    }
    void show() override {
        // Remembered even without a view: a hide() or show() before the answer takes effect when
        // draw() applies hidden_.
        hidden_ = false;
        if (auto* v = view_.getOrNull()) v->setActive(true);
    }
    void hide() override {
        hidden_ = true;
        if (auto* v = view_.getOrNull()) v->setActive(false);
    }
    void destroy() override {
        destroyed_ = true;
        drop();
    }
    std::string responseInfo() const override { return loaded_ ? "house banner for '" + unitId_ + "'" : ""; }

private:
    void draw() {
        // A repeated load keeps the view it already has instead of stacking a second one.
        if (view_.getOrNull()) return;
        // The click handler must not own the banner; a click after the banner is gone finds an
        // empty pointer and does nothing.
        std::weak_ptr<HouseBanner> weak = weak_from_this();
        engine::SceneObject& v = buildHouseBanner(engine_, [weak] {
            if (auto self = weak.lock()) HouseAd::call(self->events.onClicked);
        });
        v.setActive(!hidden_);
        view_ = v.ref();
    }
    void drop() {
        if (auto* v = view_.getOrNull()) engine_.destroy(*v);
        view_ = {};
    }

    HouseAdNetwork& network_;
    engine::Engine& engine_;
    std::string unitId_;
    engine::Ref<engine::SceneObject> view_;
    bool loaded_ = false, destroyed_ = false, hidden_ = false;
};

}  // namespace

// useWorkerThread counts only here: answer() later checks whether the thread exists, not the
// setting. The thread starts in the body, once the mutex, queue and flag it uses are constructed.
HouseAdNetwork::HouseAdNetwork(engine::Engine& engine, HouseAdSettings s) : settings(std::move(s)), engine_(engine) {
    if (settings.useWorkerThread) worker_ = std::thread([this] { workerLoop(); });
}

HouseAdNetwork::~HouseAdNetwork() {
    {
        // Setting the flag under the lock keeps the worker from missing it between its test and
        // its wait. The join then has to finish before the members go; jobs still in jobs_ are
        // dropped without running.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void HouseAdNetwork::answer(std::function<void()> work) {
    if (worker_.joinable()) {
        const auto due = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(settings.latency));
        {
            std::lock_guard lock(mutex_);
            // The worker looks only at the front, so answers leave in request order: if the
            // latency drops from 2 s to 0 between two requests, the second still waits behind the
            // first.
            jobs_.emplace_back(due, std::move(work));
        }
        wake_.notify_all();
        return;
    }
    engine_.mainThread().post(WaitOnGameClock{&engine_, engine_.time().realTime + settings.latency, std::move(work)});
}

// Holds the mutex except while waiting. Each wake-up, whether for a new job, a due time, a stop or
// no reason at all, goes back to the top and tests everything again.
void HouseAdNetwork::workerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto due = jobs_.front().first;
        if (std::chrono::steady_clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        auto work = std::move(jobs_.front().second);
        jobs_.pop_front();
        engine_.mainThread().post(std::move(work));
    }
}

void HouseAdNetwork::initialise(std::function<void()> onComplete) {
    answer([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void HouseAdNetwork::load(engine::AdFormat format, const std::string& unitId, const engine::AdRequest& request,
                          LoadDone done) {
    record(engine::adFormatName(format), unitId, request);
    engine::FullScreenAdPtr ad;
    engine::AdError error{settings.loadError.empty() ? "no fill" : settings.loadError};
    // The format must index one of the four entries of fill, as operator[] does not check. Any one
    // of the three conditions leaves the ad null, which means failure below.
    if (settings.fill[size_t(format)] && !settings.unfilledUnits.count(unitId) && settings.loadError.empty())
        ad = std::make_shared<HouseAd>(engine_, format, unitId, settings.showError, settings.rewardCountdown);
    // The error is captured by value and passed by address, so the receiver may use that pointer
    // only during the call.
    answer([ad, error, done = std::move(done)] {
        if (!done) return;
        if (ad)
            done(ad, nullptr);
        else
            done(nullptr, &error);
    });
}

void HouseAdNetwork::record(const std::string& format, const std::string& unitId, const engine::AdRequest& request) {
    // Runs before the outcome is decided, so requests that go unfilled are listed too.
    requests.push_back({unitId, request});
    engine_.log().debug("House ads: " + format + " request for '" + unitId + "' (" +
                        engine::describeAdRequest(request) + ")");
}

engine::BannerViewPtr HouseAdNetwork::createBanner(const std::string& unitId) {
    return std::make_shared<HouseBanner>(*this, engine_, unitId);
}

}  // namespace adnet
