#pragma once
// The privacy button: it opens the parental gate, which opens the link once a grown-up has answered.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class PrivacyPolicy : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PrivacyPolicy)
public:
    std::string privacyLink;
    engine::Ref<engine::SceneObject> parentalBox;   // the gate panel

    void OpenParentalBox();
    // Straight to the browser, without the gate.
    void OpenPrivacyPolicy();
    void Exit();
};
