/*
 * Plays the end of a wash. PaintbtnActive locks two stage buttons, hides the tools and queues the
 * later steps by name, each with its own delay. Meanwhile fixedUpdate fades the soap layer, but
 * only once both key, set at the press, and key2, set by Keys, are true.
 */
#include "washing/NextBtnScript.h"

#include "ads/AdmobCalling.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Ui.h"
#include "selection/CarManager.h"
#include "selection/HappyEyesBlink.h"
#include "shell/AppController.h"
#include "washing/StageButtons.h"

engine::SceneObject& NextBtnScript::chosenCar() const { return *Allcarscheck.at(size_t(AppController::CarsIndex)); }
engine::SceneObject& NextBtnScript::soapLayer() const { return Outerlayer->child(AppController::CarsIndex).child(0); }

void NextBtnScript::PaintbtnActive() {
    for (auto* button : {&Stylebtn, &Rimsbtn}) {
        washing::setInteractable(**button, false);
        washing::setRelayEnabled(**button, false);
    }
    if (ShowAdOnSceneChange) {
        AdmobCalling::requestInterstitial(log());   // logs a failure and goes on
        if (AppController::isSound) {
            if (auto* s = object().getComponent<engine::SoundSource>()) s->play();
        }
    }
    invoke("HappyEyesDelay", kHappyEyesDelay);
    key = true;
    Endshower->setActive(true);
    auto& image = object().require<engine::Image>();
    // Only the picture goes now; SelfObject switches the whole object off later.
    image.visible = false;
    invoke("SelfObject", kSelfObjectDelay);
    invoke("Keys", kKeysDelay);
    image.color = {1, 1, 1, 0.8f};
    invoke("WaterAnim", kWaterAnimDelay);
    invoke("Btns", kBtnsDelay);
    for (auto* o : {&Soapbtn, &Soaptool, &Brushbtn, &Brushtool, &Showerbtn, &Showertool, &Hand, &Hand2})
        (*o)->setActive(false);
}

void NextBtnScript::mouseUp() { object().require<engine::Image>().color = {1, 1, 1, 1}; }

void NextBtnScript::fixedUpdate() {
    if (!key || !key2) return;
    start_num += 1;
    // With a 0.02 s step this is 51 / start_num, so alpha stays at 1 or more until start_num
    // passes 51, and reaches 0.1 at 510.
    opacity = 255 / start_num * time().deltaTime * 10;
    engine::SceneObject& soap = soapLayer();
    soap.require<engine::SpriteRenderer>().color = {1, 1, 1, opacity};
    // Neither key is cleared here, so later steps go on lowering the alpha and repeat this call.
    if (double(opacity) < kFadedBelow) soap.setActive(false);
}

void NextBtnScript::Keys() { key2 = true; }

void NextBtnScript::setJets(bool on) {
    Endshower->child(0).child(0).setActive(on);
    Endshower->child(1).child(0).setActive(on);
}

void NextBtnScript::WaterAnim() {
    if (AppController::isSound) {
        if (auto* s = Endshower->getComponent<engine::SoundSource>()) s->play();
    }
    setJets(true);
    chosenCar().child(6).setActive(true);   // the shine
    // Queued from here, so the spray's length counts from the moment the jets open and not from
    // the press.
    invoke("EndWaterAnim", kEndWaterAnimDelay);
}

void NextBtnScript::HappyEyesDelay() {
    engine::SceneObject& car = chosenCar();
    for (int c = 8; c <= 10; ++c) car.child(c).setActive(false);   // the sad face
    for (int c = 11; c <= 13; ++c) car.child(c).setActive(true);   // the happy face
    // CarManager goes off before HappyEyesBlink comes on, leaving only one of the two enabled.
    Carmanager->require<CarManager>().setEnabled(false);
    Carmanager->require<HappyEyesBlink>().setEnabled(true);
}

void NextBtnScript::EndWaterAnim() {
    setJets(false);
    EndShowerUP->setTrigger("showerup");
    // Stopped without asking isSound, so a sound switched off during the spray still ends.
    if (auto* s = Endshower->getComponent<engine::SoundSource>()) s->stop();
}

void NextBtnScript::Btns() {
    // Stylebtn and Rimsbtn appear still locked by PaintbtnActive unless something else has
    // unlocked them meanwhile.
    for (auto* b : {&Paintbtn, &Stylebtn, &Rimsbtn}) (*b)->setActive(true);
}

void NextBtnScript::SelfObject() { object().setActive(false); }
