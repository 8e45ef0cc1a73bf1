#include "selection/EyesblinkScene2.h"

#include "engine/SceneObject.h"
#include "shell/AppController.h"

void EyesblinkScene2::start() { invokeRepeating("EyesAnim", 0, kEvery); }

void EyesblinkScene2::setEyesOpen(bool open) {
    engine::SceneObject& car = *ActiceCars.at(size_t(AppController::CarsIndex));
    car.child(6).child(1).setActive(open);
    car.child(7).child(1).setActive(open);
}

void EyesblinkScene2::EyesAnim() {
    setEyesOpen(false);
    invoke("Eyeson", kClosedFor);
}

void EyesblinkScene2::Eyeson() { setEyesOpen(true); }
