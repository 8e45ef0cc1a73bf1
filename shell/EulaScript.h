#pragma once
// The consent and splash screen: on the very first start it asks whether ads may be personalised; once
// answered it only shows the splash for a while and moves on to the first play scene.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class EulaScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(EulaScript, StartGame)
public:
    float splashDisplayTime = 3.0f;   // seconds of splash, also after the consent is answered
    std::string privacyLink;
    engine::Ref<engine::SceneObject> eula;   // the consent panel
    std::string splashSceneName;

    void StartGame();
    void AcceptEula();
    void CancelEula();
    void OpenPrivacyPolicy();
    void Exit();

    void awake() override;

private:
    void answer(bool personalised);
};
