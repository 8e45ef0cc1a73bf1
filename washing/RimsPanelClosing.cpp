/*
 * Brings out the next button and hides the parent panel, which disables this component and so
 * plays the tyre sound.
 */
#include "washing/RimsPanelClosing.h"

#include "engine/SoundSource.h"
#include "shell/AppController.h"

void RimsPanelClosing::RimsPanelClose() {
    Nxtbtn2->setActive(true);
    object().parent()->setActive(false);
}

void RimsPanelClosing::onDisable() {
    if (!AppController::isSound) return;
    if (auto* s = tyresound->getComponent<engine::SoundSource>()) s->play();
}
