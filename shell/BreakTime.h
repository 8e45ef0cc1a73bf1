#pragma once
// The break the play-time reminder calls. The chosen car rolls in, stops and yawns, drives on into its
// garage and falls asleep as the light goes down; then a calm card says it is time for a break. It stays
// until a grown-up holds the button on it and passes the gate, and then play goes on.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SoundSource.h"
#include "engine/Texture.h"
#include "engine/ui/Ui.h"

class BreakTime : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BreakTime, Yawn, DriveIn, FallAsleep, ShowCard)
public:
    static constexpr float kComeIn = 2.2f, kYawnFor = 1.8f, kDriveIn = 2.4f, kCardAfter = 1.4f;

    // A selection car: children 0 to 3 the wheels (child 0 of each the tyre, whose animator rolls it),
    // 4 and 5 the eyes (child 0 closed, child 1 open), 6 the mouth.
    engine::Ref<engine::SceneObject> Car;
    engine::SpritePtr YawnMouth;
    float FromX = -16, YawnX = -6, ParkedX = 0;   // world units
    engine::Ref<engine::SceneObject> Sleepy;   // the floating "z z Z"
    engine::Ref<engine::Image> Night;          // over the room, darker as the car sleeps
    engine::Ref<engine::SceneObject> Card;     // "time for a break", with the grown-ups' button
    engine::Ref<engine::SoundSource> YawnSound;

    void start() override;
    void update() override;
    void Yawn();
    void DriveIn();
    void FallAsleep();
    void ShowCard();
    // The gate on the card was passed.
    void Continue();

    bool asleep() const { return asleep_; }

private:
    void rollWheels(bool on);
    void moveTo(float x, float seconds);

    engine::SpritePtr smile_;
    float fromX_ = 0, toX_ = 0, moveFor_ = 0, moved_ = 0;
    float sleptFor_ = 0;
    bool asleep_ = false;
};
