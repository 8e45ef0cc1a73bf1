/*
 * Ends the paint or style stage without a choice: puts that stage's tool and hint hand away,
 * unlocks the following button and hides one layer of the current car.
 */
#include "washing/PanelCloseScript.h"

#include "shell/AppController.h"
#include "washing/StageButtons.h"

void PanelCloseScript::PanelClose() {
    engine::SceneObject& layers = Outerlayer->child(AppController::CarsIndex);
    if (Styletool->activeSelf()) {
        hand1->setActive(false);
        Styletool->setActive(false);
        washing::setInteractable(*Rimsbtn, true);
        washing::setRelayEnabled(*Rimsbtn, true);
        layers.child(1).setActive(false);
    }
    if (Painttool->activeSelf()) {
        hand1->setActive(false);
        Painttool->setActive(false);
        washing::setInteractable(*Stylebtn, true);
        washing::setRelayEnabled(*Stylebtn, true);
        layers.child(2).setActive(false);
    }
    // Runs whichever tool was out, so the panel closes even when neither was.
    object().parent()->setActive(false);   // the panel
}
