#include "shell/SceneDoor.h"

#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "shell/AppController.h"

void SceneDoor::Open() {
    if (auto* click = object().getComponent<engine::SoundSource>(); click && AppController::isSound) click->play();
    invoke("Go", 0.3f);
}

void SceneDoor::Go() {
    cancelInvoke("Go");   // a second tap on the way out loads once
    scenes().loadScene(sceneName);
}
