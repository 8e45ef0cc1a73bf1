/*
 * Steps a ring of six cars to the left after a press. The press copies the stored index into
 * currentcarindex and raises a; update then moves three cars a frame until delaying lowers a and
 * stores the index less one. The stored value is thus one below the slot that came to the middle.
 * If a check in start fails, broken_ turns presses and frames into no-ops.
 */
#include "selection/SmoothDampPositionBackward.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "settings/Keys.h"

namespace {

// With a share of 0.03, a car at x = 18 bound for 0 goes to 17.46, then to about 16.94: the steps
// shrink as it nears.
engine::Vec3 glide(engine::Vec3 from, engine::Vec3 to, float share) { return from + (to - from) * share; }

}  // namespace

void SmoothDampPositionBackward::start() {
    const std::string who = "SmoothDampPositionBackward on '" + object().name() + "'";
    if (!selection::ringHolds(carModels, kCars, who, log())) {
        broken_ = true;
        return;
    }
    if (images.size() < 2) {
        log().error(who + ": needs at least two pictures, it has " + std::to_string(images.size()));
        broken_ = true;
        return;
    }
    const int r = random().range(0, int(images.size()));
    log().debug(std::to_string(r));
    selection::carAt(carModels, 0).require<engine::SpriteRenderer>().sprite = images[size_t(r)];
    // Another car showing the drawn picture gets picture 1 instead (which may already be shown).
    for (int j = 1; j < kCars; ++j) {
        auto& sr = selection::carAt(carModels, j).require<engine::SpriteRenderer>();
        if (sr.sprite == images[size_t(r)]) sr.sprite = images[1];
    }
    // -1 stands for slot 0 in the middle: the first press reads it as slot 5, which comes in while
    // slot 0 leaves.
    prefs().setInt(keys::kSelectedCar, -1);
    basepoint = {0, 0, 0};
    startpoint = {-17, -1, 0};
    endpoint = {18, 0, 0};
}

void SmoothDampPositionBackward::onPointerDown() {
    if (broken_) return;
    if (auto* own = object().getComponent<engine::Animator>()) own->setEnabled(true);
    if (auto* other = rightbtn ? rightbtn->getComponent<engine::Animator>() : nullptr) other->setEnabled(true);
    invoke("timer", 2.0f);
    currentcarindex = prefs().getInt(keys::kSelectedCar);
    if (currentcarindex == -1) currentcarindex = kCars - 1;
    log().debug("enter on mousedown");
    a = true;
}

// One frame of a glide to the left: slot v comes toward the middle, slot v - 1 waits on the right at
// once, slot v + 1 glides off to the left.
void SmoothDampPositionBackward::update() {
    if (!a || broken_) return;
    const int v = currentcarindex;
    engine::SceneObject& coming = selection::carAt(carModels, v);
    coming.setPosition(glide(coming.position(), basepoint, kGlide));
    // Placed without a glide, since the next step brings this slot in from here.
    selection::carAt(carModels, selection::ringPrev(v, kCars)).setPosition(endpoint);
    engine::SceneObject& leaving = selection::carAt(carModels, selection::ringNext(v, kCars));
    leaving.setPosition(glide(leaving.position(), startpoint, kGlide));
    log().debug(v == 4 ? std::string("index =4") : "index = " + std::to_string(v));
    invoke("delaying", 1.5f);
}

// update queues a call every frame, so the first to arrive ends the glide and cancels the rest.
// After slot 0 it stores -1, which the next press turns into 5.
void SmoothDampPositionBackward::delaying() {
    if (!a) return;
    a = false;
    --currentcarindex;
    prefs().setInt(keys::kSelectedCar, currentcarindex);
    cancelInvoke("delaying");
}

void SmoothDampPositionBackward::timer() {
    log().debug("endtime");
    if (rightbtn) selection::setArrowAnimators(object(), *rightbtn, false);
}
