/*
 * Repeats a blink whose closing and reopening both go through one setter that catches failures.
 */
#include "selection/SadEyeblinkingScene2.h"

#include <exception>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "selection/FaceEyes.h"

void SadEyeblinkingScene2::start() { invokeRepeating("EyesAnim", 0, kEvery); }

void SadEyeblinkingScene2::setEyesOpen(bool open) {
    // A failed lookup is logged and ends here, so EyesAnim still reaches the line that books
    // Eyeson.
    try {
        faces::openEyes(ActiceCars, 8, 9).setOpen(open);   // both found before either changes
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
