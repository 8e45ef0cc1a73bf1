/*
 * A repeating timer hides the open-eye children, and each round books its own reopening.
 */
#include "selection/Scene2Eyescript.h"

void Scene2Eyescript::start() { invokeRepeating("EyesAnim", 2.0f, 5.0f); }

void Scene2Eyescript::EyesAnim() {
    for (i = 0; i < int32_t(Cars.size()); ++i) {
        Cars.at(size_t(i))->child(5).child(1).setActive(false);
        Cars.at(size_t(i))->child(4).child(1).setActive(false);
    }
    // Half a second ends well inside the 5 s interval, so reopening precedes the next closing.
    invoke("Eyeson", 0.5f);
}

void Scene2Eyescript::Eyeson() {
    for (j = 0; j < int32_t(Cars.size()); ++j) {
        Cars.at(size_t(j))->child(5).child(1).setActive(true);
        Cars.at(size_t(j))->child(4).child(1).setActive(true);
    }
}
