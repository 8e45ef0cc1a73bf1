/*
 * Fades a tyre's dirt a step at each touch of a tag "1" collider until it counts as clean, then
 * shows the next button and plays the stars. The tyre that finishes last finds both tyres clear
 * and locks the brush, which is held at its rest point until delay() hides it.
 */
#include "washing/TyreCleanScript.h"

#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Ui.h"
#include "shell/AppController.h"
#include "washing/ContactFade.h"
#include "washing/ToolsDrag.h"

namespace {

bool dirtGone(engine::SceneObject& tyre) {
    return washing::isClearWhite(tyre.child(0).require<engine::SpriteRenderer>().color);
}

}  // namespace

void TyreCleanScript::start() {
    Dirt->stop();
    engine::SceneObject& car = *AllCars.at(size_t(AppController::CarsIndex));
    Tyre1 = car.child(0).child(0).ref();
    Tyre2 = car.child(1).child(0).ref();
}

// Both dirt sprites get the same tint, so dirtGone() needs to read only child 0.
void TyreCleanScript::tintDirt(engine::Color c) {
    for (int d = 0; d < 2; ++d) object().child(d).require<engine::SpriteRenderer>().color = c;
}

void TyreCleanScript::onTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != "1" || !dirtparticles) return;
    Dirt->play();
    sound = true;
    tintDirt({1, 1, 1, opacity});
    // The new alpha shows at the next touch. With start_num at 49 and a step of 0.02 s, it becomes
    // 51 and the alpha 255 / 51 x 0.02 = 0.1.
    opacity = washing::fadeStep(start_num, time().deltaTime);
    if (!(double(opacity) < kCleanBelow)) return;

    // The exact clear tint must come before the dirtGone() checks below, which read the sprite's
    // colour and not opacity.
    tintDirt(washing::kClearWhite);
    Nxtbtn1->setActive(true);
    dirtparticles = false;
    if (star == 0) {
        Stars->play();
        if (dirtGone(object())) object().parent()->child(1).setActive(false);   // the wheel cue
        if (dirtGone(*Tyre1) && dirtGone(*Tyre2)) lockTheBrush();
        if (AppController::isSound) {
            if (auto* s = Stars->object().getComponent<engine::SoundSource>()) s->play();
        }
    }
    ++star;
}

// Disabling ToolsDrag ends its own glide, so brushtoolvalue makes update() hold the brush at rest
// instead.
void TyreCleanScript::lockTheBrush() {
    ToolsDrag::brushhandanim = false;
    Brushtool->require<ToolsDrag>().setEnabled(false);
    brushtoolvalue = true;
    engine::SceneObject& button = UiButtons->child(1);
    button.require<engine::Button>().interactable = false;
    button.require<engine::EventRelay>().enabled = false;
    invoke("delay", kBrushOffDelay);
}

void TyreCleanScript::onTriggerExit(const engine::Contact& contact) {
    if (contact.otherTag != "1") return;
    Dirt->stop();
    // Left set, this flag would make update() start the sound again on the next frame.
    sound = false;
    if (auto* s = object().getComponent<engine::SoundSource>()) s->stop();
}

void TyreCleanScript::update() {
    if (ToolsDrag::BrushDrag && !dirtGone(object())) object().parent()->child(1).setActive(true);
    if (AppController::isSound && sound) {
        auto* s = object().getComponent<engine::SoundSource>();
        if (s && !s->isPlaying()) s->play();
    }
    if (brushtoolvalue) Brushtool->setPosition(ToolsDrag::restPoint(*Brushtool));
}

void TyreCleanScript::delay() { Brushtool->setActive(false); }
