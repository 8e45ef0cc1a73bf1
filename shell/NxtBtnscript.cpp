/*
 * Two button handlers that each load a scene by name. The click sound needs the game-wide sound
 * flag, and in nextbtn ShowAdOnSceneChange as well; only nextbtn asks for an ad.
 */
#include "shell/NxtBtnscript.h"

#include "ads/AdmobCalling.h"
#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "shell/AppController.h"

void NxtBtnscript::nextbtn() {
    // The interstitial is asked for on every press, whatever ShowAdOnSceneChange says.
    AdmobCalling::requestInterstitial(log());
    scenes().loadScene("CarWashingscene");
    if (ShowAdOnSceneChange && AppController::isSound) object().require<engine::SoundSource>().play();
}

void NxtBtnscript::homebtn() {
    if (AppController::isSound) object().require<engine::SoundSource>().play();
    scenes().loadScene("CarSelectionScene1");
}
