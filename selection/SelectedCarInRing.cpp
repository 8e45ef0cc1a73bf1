/*
 * Wraps the stored car index on waking: in a ring of six, -1 becomes 5 and 9 becomes 3.
 */
#include "selection/SelectedCarInRing.h"

#include "engine/Engine.h"
#include "settings/Keys.h"

void SelectedCarInRing::awake() {
    if (ringSize <= 0) return;
    const int s = prefs().getInt(keys::kSelectedCar);
    const int inRing = ((s % ringSize) + ringSize) % ringSize;
    if (inRing != s) prefs().setInt(keys::kSelectedCar, inRing);
}
