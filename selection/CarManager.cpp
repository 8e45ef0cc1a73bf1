/*
 * Shows the car picked by the shared car index, then keeps a repeating timer that closes its eyes
 * and a one-shot timer that opens them again.
 */
#include "selection/CarManager.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "selection/FaceEyes.h"
#include "shell/AppController.h"

void CarManager::logFailure(const char* what) {
    log().debug("Object name : " + object().name());
    log().debug(what);
}

void CarManager::start() {
    AllCars.at(size_t(AppController::CarsIndex))->setActive(true);
    // Scheduled ahead of the guarded step, so a missing paint layer is logged and the eyes still
    // blink.
    invokeRepeating("EyesAnim", kFirst, kEvery);
    try {
        outerlayer->child(AppController::CarsIndex).setActive(true);
    } catch (const std::exception& e) {
        logFailure(e.what());
    }
}

void CarManager::EyesAnim() {
    try {
        faces::EyePair eyes = faces::openEyes(AllCars, 8, 9);   // both found before either closes
        eyes.setOpen(false);
        // Reached only after the eyes were closed; a failed lookup schedules no reopening.
        invoke("Eyeson", kClosedFor);
    } catch (const std::exception& e) {
        logFailure(e.what());
    }
}

void CarManager::Eyeson() { faces::openEyes(AllCars, 8, 9).setOpen(true); }
