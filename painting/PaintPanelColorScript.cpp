#include "painting/PaintPanelColorScript.h"

#include "engine/Prefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "painting/newColoring1.h"
#include "settings/Keys.h"
#include "shell/AppController.h"

namespace {

// The paint tool is a UI picture or, in the wash bay, a sprite over the car; either takes the colour.
void tint(engine::SceneObject& tool, engine::Color c) {
    if (auto* image = tool.getComponent<engine::Image>()) image->color = c;
    else tool.require<engine::SpriteRenderer>().color = c;
}

}  // namespace

// A locked button whose video was watched in an earlier run (its flag, keyed by the button's object
// name, is non-zero) is free; one still locked shows its badge.
void PaintPanelColorScript::start() {
    if (!isReward) return;
    if (prefs().getInt(keys::unlocked(object().name())) != 0) isReward = false;
    else object().child(0).setActive(true);
}

void PaintPanelColorScript::Painttool() {
    if (isReward) {  // a locked button only offers its video, through the badge at child 0
        sendMessage(object().child(0), "WatchRewardedVideo");
        return;
    }
    engine::SceneObject& paintLayer = Outerlayer->child(AppController::CarsIndex).child(2);
    paintLayer.setActive(true);
    Stylebtn->require<engine::Button>().interactable = true;
    Stylebtn->require<engine::EventRelay>().enabled = true;
    hand2->setActive(true);
    tint(*PaintTool, color);
    paintLayer.require<newColoring1>().color = color;
    object().parent()->setActive(false);
    paintparticles->startColor = color;
}

void PaintPanelColorScript::SetRewaerd() { isReward = false; }
