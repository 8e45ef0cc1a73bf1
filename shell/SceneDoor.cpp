#include "shell/SceneDoor.h"

#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "shell/SoundEffects.h"

void SceneDoor::Open() {
    effects::play(object().getComponent<engine::SoundSource>());
    invoke("Go", 0.3f);
}

void SceneDoor::Go() {
    cancelInvoke("Go");   // a second tap on the way out loads once
    scenes().loadScene(sceneName);
}
