#include "selection/SelectScript.h"

#include <algorithm>

#include "ads/AdmobCalling.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SoundSource.h"
#include "selection/Carousel.h"
#include "selection/CarouselSwipe.h"
#include "selection/StartBtnScript.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

namespace {

engine::SceneObject& lockBadge(engine::SceneObject& car) { return car.child(car.childCount() - 1); }

}  // namespace

// A locked car whose video was watched in an earlier run is free; one still locked shows its badge.
void SelectScript::start() {
    if (!isReward) return;
    if (prefs().getInt(keys::unlocked(object().name())) == 0) lockBadge(object()).setActive(true);
    else isReward = false;
}

// The chosen car drifts toward a point far off to the right, slowing as it goes.
void SelectScript::update() {
    if (!click) return;
    const engine::Vec3 target{45, 0.599f, 0};
    const float t = std::clamp(time().deltaTime * 0.3f, 0.0f, 1.0f);
    const engine::Vec3 p = object().position();
    object().setPosition(p + (target - p) * t);
}

// A tap chooses: the finger lifted about where it came down. One that moved on is a swipe across the
// carousel (CarouselSwipe), which must not choose the car it began on.
void SelectScript::onPointerUp() {
    if (!CarouselSwipe::wasTap(input(), engine().screenHeight())) return;
    if (!StartBtnScript::startGame) return;
    if (isReward) {
        sendMessage(lockBadge(object()), "WatchRewardedVideo");
        return;
    }
    if (startbtn->activeInHierarchy()) return;
    invoke("SceneDelay", 2.0f);
    click = true;
    rightbtn->setActive(false);
    leftbtn->setActive(false);
    selection::fireWheels(object(), "FrontRotation", log());
    AppController::CarsIndex = IndexNumber;
    if (AppController::isSound) {
        object().require<engine::SoundSource>().play();
        AcceleratorSound->require<engine::SoundSource>().play();
        invoke("SoundDelay", 1.0f);
    }
}

void SelectScript::SoundDelay() { AcceleratorSound->require<engine::SoundSource>().stop(); }

// The load is asked for before the ad, so a failing ad request never keeps the player here.
void SelectScript::SceneDelay() {
    scenes().loadScene(sceneName);
    if (ShowAdOnSceneChange) AdmobCalling::requestInterstitial(log());
}
