#pragma once
// The full-screen card of one house ad: a friendly panel that clearly says "Ad", with a big close button.
// The rewarded kinds count down before the reward; closing earlier gives none. While the card is up the
// game is paused under it, as a phone pauses a game under a full-screen ad.
#include <functional>
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/ui/Ui.h"

namespace engine {
class Engine;
}

namespace adnet {

class HouseAdCard : public engine::Behaviour {
    ENGINE_BEHAVIOUR(HouseAdCard)
public:
    // Seconds left before the reward; 0 for the kinds without one.
    float countdown = 0;
    engine::Ref<engine::TextLabel> countdownText;
    std::function<void()> onReward;
    std::function<void()> onClose;
    // A tap on the card itself (not its close button).
    std::function<void()> onClick;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Closes the card (the close button, or Back).
    void close();

private:
    int shownSeconds_ = -1;
    bool rewarded_ = false;
    bool closed_ = false;
};

// Builds the card for `format` in the persistent scene, on an overlay canvas above every other one; its
// root object is named "HouseAd" and its close button "HouseAd/Card/Close". `countdown` is used by the
// rewarded kinds.
HouseAdCard& buildHouseAdCard(engine::Engine& engine, engine::AdFormat format, float countdown);

// The house banner: a full-width strip along the bottom of the screen (above a notch's rounded corners),
// in the persistent scene below the full-screen cards; its root is named "HouseBanner", the strip
// "HouseBanner/Strip". Its canvas is an ad view, so every other canvas keeps its buttons, texts and
// panels above the strip. A tap on it calls `onClick`.
engine::SceneObject& buildHouseBanner(engine::Engine& engine, std::function<void()> onClick);

}  // namespace adnet
