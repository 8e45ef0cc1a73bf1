/*
 * Plays the break as a chain of timed calls: start books Yawn, which books DriveIn, then come
 * FallAsleep and ShowCard. Alongside, update eases the car along the move that moveTo last set
 * and, once asleep_ is true, runs the night and the z's. Each drive lasts as long as the delay to
 * the call after it, so the two must change together. Continue stands outside the chain and ends
 * the break.
 */
#include "shell/BreakTime.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "shell/PlayTimeReminder.h"
#include "shell/SoundEffects.h"

namespace {

constexpr int kEyes[] = {4, 5};
constexpr int kMouth = 6;
constexpr float kNightAlpha = 0.45f;
// The z's rise from above the parked car's roof (reference pixels from the screen's middle).
constexpr float kSleepyLow = 40, kSleepyRise = 110;

}  // namespace

void BreakTime::start() {
    engine::SceneObject& car = *Car;
    car.setLocalPosition({FromX, car.localPosition().y, 0});
    // Kept before Yawn swaps the mouth, so that DriveIn can put it back.
    smile_ = car.child(kMouth).require<engine::SpriteRenderer>().sprite;
    Sleepy->setActive(false);
    Card->setActive(false);
    Night->color.a = 0;
    rollWheels(true);
    moveTo(YawnX, kComeIn);
    invoke("Yawn", kComeIn);
    log().debug("Break: the car comes in");
}

void BreakTime::moveTo(float x, float seconds) {
    fromX_ = Car->localPosition().x;
    toX_ = x;
    moveFor_ = seconds;
    moved_ = 0;
}

void BreakTime::update() {
    const float dt = time().deltaTime;
    // Also keeps a move of zero seconds from dividing by zero below.
    if (moved_ < moveFor_) {
        moved_ = std::min(moved_ + dt, moveFor_);
        const float t = moved_ / moveFor_;
        // After a quarter of the time eased is about 0.156, so a drive from -16 to -6 has only
        // reached about -14.4.
        const float eased = t * t * (3 - 2 * t);   // gentle start and stop
        const engine::Vec3 p = Car->localPosition();
        Car->setLocalPosition({fromX_ + (toX_ - fromX_) * eased, p.y, p.z});
    }
    if (!asleep_) return;
    // The light goes down slowly and the z's drift up and fade, over and over.
    sleptFor_ += dt;
    // Reaches the full 0.45 after 1.5 s.
    Night->color.a = std::min(kNightAlpha, sleptFor_ * 0.3f);
    const float cycle = std::fmod(sleptFor_, 3.0f) / 3.0f;
    auto& rect = Sleepy->require<engine::UiRect>();
    rect.anchoredPosition.y = kSleepyLow + kSleepyRise * cycle;
    // Opaque for the first 2.1 s of each 3 s cycle, then fading towards 0, which hides the jump
    // from the top back to the start.
    Sleepy->require<engine::TextLabel>().color.a = cycle < 0.7f ? 1.0f : (1.0f - cycle) / 0.3f;
}

void BreakTime::rollWheels(bool on) {
    for (int w = 0; w < 4; ++w) {
        auto& anim = Car->child(w).child(0).require<engine::Animator>();
        if (on) anim.setTrigger("LoopRotation");
        else anim.resetToDefaultPose();
    }
}

void BreakTime::Yawn() {
    rollWheels(false);
    Car->child(kMouth).require<engine::SpriteRenderer>().sprite = YawnMouth;
    effects::play(YawnSound.getOrNull());
    invoke("DriveIn", kYawnFor);
    log().debug("Break: the car yawns");
}

void BreakTime::DriveIn() {
    Car->child(kMouth).require<engine::SpriteRenderer>().sprite = smile_;
    rollWheels(true);
    moveTo(ParkedX, kDriveIn);
    invoke("FallAsleep", kDriveIn);
}

void BreakTime::FallAsleep() {
    rollWheels(false);
    for (int e : kEyes) {
        Car->child(e).child(0).setActive(true);
        Car->child(e).child(1).setActive(false);
    }
    // Not cleared again, so the z's go on drifting after the card appears.
    asleep_ = true;
    Sleepy->setActive(true);
    invoke("ShowCard", kCardAfter);
    log().debug("Break: the car is asleep in its garage");
}

void BreakTime::ShowCard() { Card->setActive(true); }

void BreakTime::Continue() {
    if (PlayTimeReminder* reminder = PlayTimeReminder::find(engine())) {
        reminder->BreakOver();
        return;
    }
    // A break scene started on its own: no reminder to tell, only the stored break to end.
    prefs().deleteKey(PlayTimeReminder::kBreakKey);
    scenes().loadScene("CarSelectionScene1");
}
