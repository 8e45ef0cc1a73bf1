#include "selection/StartBtnScript.h"

#include "ads/AdmobCalling.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "selection/Carousel.h"
#include "selection/RightButton.h"
#include "shell/AppController.h"

bool StartBtnScript::startGame = false;

// The arrows wait, hidden, until the title has been cleared. Their press areas stay off until the
// opening step has run (it unlocks them 3 s after it starts): a press before it would run into it.
void StartBtnScript::start() {
    Rightbtn->require<engine::SpriteRenderer>().visible = false;
    leftbtn->require<engine::SpriteRenderer>().visible = false;
    selection::setPressArea(*Rightbtn, false);
    selection::setPressArea(*leftbtn, false);
    invoke("delay", 1.0f);
}

void StartBtnScript::delay() { Rightbtn->require<RightButton>().StartBtn(); }

void StartBtnScript::Startbtn() {
    startGame = true;
    Homebtn->setActive(true);
    invoke("BtnSpriteDelay", 1.0f);
    Rightbtn->require<engine::Animator>().setTrigger("rightinout");
    leftbtn->require<engine::Animator>().setTrigger("leftinout");
    bg->setActive(false);
    Sound->require<engine::Animator>().setEnabled(true);
    Music->require<engine::Animator>().setEnabled(true);
    Logo->require<engine::Animator>().setEnabled(true);
    object().require<engine::Animator>().setTrigger("zoomout");
    invoke("selfactive", 1.5f);
    if (AppController::isSound) object().require<engine::SoundSource>().play();
    if (ShowAdOnSceneChange) AdmobCalling::requestInterstitial(log());
}

void StartBtnScript::BtnSpriteDelay() {
    Rightbtn->require<engine::SpriteRenderer>().visible = true;
    leftbtn->require<engine::SpriteRenderer>().visible = true;
}

void StartBtnScript::selfactive() { object().setActive(false); }
