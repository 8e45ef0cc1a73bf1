/*
 * Reduces the stored index modulo the ring size, writing it back only if it changed.
 */
#include "selection/SelectedCarInRing.h"

#include "engine/Engine.h"

void SelectedCarInRing::awake() {
    if (ringSize <= 0) return;
    const int s = prefs().getInt("selected car");
    // In C++ % keeps the sign, hence the added ringSize: with 6, -1 becomes 5 and 9 becomes 3.
    const int inRing = ((s % ringSize) + ringSize) % ringSize;
    if (inRing != s) prefs().setInt("selected car", inRing);
}
