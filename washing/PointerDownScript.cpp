/*
 * Switches the wash bay between its stages when a button is pressed. The wash handlers swap one
 * tool for another and schedule a hint hand for a second later; the decoration handlers also open
 * a panel and prepare the car's layers. Which car is affected comes from the shared
 * AppController::CarsIndex.
 */
#include "washing/PointerDownScript.h"

#include "engine/Animator.h"
#include "painting/newColoring1.h"
#include "shell/AppController.h"
#include "washing/StageButtons.h"

namespace {

void showTool(engine::SceneObject& tool, bool animatorFirst) {
    auto& anim = tool.require<engine::Animator>();
    if (animatorFirst) anim.setEnabled(true);
    tool.setActive(true);
    if (!animatorFirst) anim.setEnabled(true);
}

}  // namespace

void PointerDownScript::start() {
    washing::setRelayEnabled(*Tyrebtn, false);
    washing::setRelayEnabled(*Showerbtn, false);
    // The relays go off at once, while the interactable flags stay as they are until this call two
    // seconds later.
    invoke("BtnInteractable", kLockDelay);
}

void PointerDownScript::BtnInteractable() {
    washing::setInteractable(*Tyrebtn, false);
    washing::setInteractable(*Showerbtn, false);
}

void PointerDownScript::hideHand2IfShown() {
    if (Hand2->activeSelf()) Hand2->setActive(false);
}

// Outerlayer holds one child per car, in the order CarsIndex counts them, and the layers are that
// child's children.
engine::SceneObject& PointerDownScript::carLayer(int index) const {
    return Outerlayer->child(AppController::CarsIndex).child(index);
}

void PointerDownScript::SoapAnimPlay() {
    hideHand2IfShown();
    // Pressing the button of a tool that is already out only hides the hint hand: nothing is
    // restarted and no new hint is scheduled.
    if (Soaptool->activeSelf()) return;
    Hand->setActive(false);
    showTool(*Soaptool, true);
    Showertool->setActive(false);
    Brushtool->setActive(false);
    invoke("Handanim2", kHandDelay);
}

void PointerDownScript::ShowerAnimPlay() {
    hideHand2IfShown();
    if (Showertool->activeSelf()) return;
    btnhand1->setActive(false);
    Hand->setActive(false);
    showTool(*Showertool, true);
    Brushtool->setActive(false);
    Soaptool->setActive(false);
    invoke("Handanim2", kHandDelay);
    Showerbtn->require<engine::Animator>().setTrigger("zoominout");
}

void PointerDownScript::BrushAnimPlay() {
    hideHand2IfShown();
    if (Brushtool->activeSelf()) return;
    btnhand2->setActive(false);
    showTool(*Brushtool, false);
    Showertool->setActive(false);
    Soaptool->setActive(false);
    // The brush brings up Hand, where the soap and the shower bring up Hand2.
    invoke("Handanim1", kHandDelay);
    Tyrebtn->require<engine::Animator>().setTrigger("zoominout");
}

void PointerDownScript::PaintAnimPlay() {
    hideHand2IfShown();
    if (!Painttool->activeSelf()) {
        Painttool->require<engine::Animator>().setEnabled(true);
        Painttool->setActive(true);
        Styletool->setActive(false);
    }
    // Outside the check above, so a press reopens a closed panel even while the tool is still out.
    PaintPanel->setActive(true);
}

void PointerDownScript::StyleAnimPlay() {
    hideHand2IfShown();
    if (!Styletool->activeSelf()) {
        Styletool->setActive(true);
        Styletool->require<engine::Animator>().setEnabled(true);
        Painttool->setActive(false);
    }
    // ToolsDrag::ResetPos() disables this painter on every release, so choosing the style stage
    // has to enable it again.
    carLayer(1).require<newColoring1>().setEnabled(true);
    StylePanel->setActive(true);
    carLayer(2).setActive(true);
}

void PointerDownScript::RimsAnimPlay() {
    Hand2->setActive(false);
    Painttool->setActive(false);
    Styletool->setActive(false);
    RimsPanel->setActive(true);
}

void PointerDownScript::Handanim1() { Hand->setActive(true); }
void PointerDownScript::Handanim2() { Hand2->setActive(true); }
