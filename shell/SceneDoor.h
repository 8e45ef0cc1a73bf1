#pragma once
// A door to another scene (the playroom's doors, the back buttons that lead to it): the click sound,
// then the scene loads a moment later so the sound is heard.
#include <string>

#include "engine/Behaviour.h"

class SceneDoor : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SceneDoor, Go)
public:
    std::string sceneName;

    void Open();

private:
    void Go();
};
