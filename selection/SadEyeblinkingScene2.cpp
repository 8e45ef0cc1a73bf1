#include "selection/SadEyeblinkingScene2.h"

#include <exception>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "shell/AppController.h"

void SadEyeblinkingScene2::start() { invokeRepeating("EyesAnim", 0, kEvery); }

void SadEyeblinkingScene2::setEyesOpen(bool open) {
    try {
        engine::SceneObject& car = *ActiceCars.at(size_t(AppController::CarsIndex));
        car.child(8).child(1).setActive(open);
        car.child(9).child(1).setActive(open);
    } catch (const std::exception& e) {
        log().debug("Object name : " + object().name());
        log().debug(e.what());
    }
}

void SadEyeblinkingScene2::EyesAnim() {
    setEyesOpen(false);
    invoke("Eyeson", kClosedFor);
}

void SadEyeblinkingScene2::Eyeson() { setEyesOpen(true); }
