#pragma once
// The parental gate in front of the privacy link: a grown-up solves a small multiplication before the
// browser opens from inside the game. A right answer opens the link; a wrong one shows a notice for a
// second and asks again; the third tap in a row closes the gate whatever it hits.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Ui.h"

class Parental : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Parental, Delay)
public:
    int ans = 0;         // the product that answers the current question
    int count = 0;       // answer taps since the gate last opened the link or closed itself
    bool click = false;  // a new question is being drawn by Delay
    std::string privacyLink;
    engine::Ref<engine::TextLabel> text;                  // the question, "a * b"
    engine::Ref<engine::SceneObject> wrong;               // the wrong-answer notice
    std::vector<engine::Ref<engine::TextLabel>> answer;   // the six answer buttons' labels

    // Answer button `num` (0 to 5).
    void OpenPrivacyPolicy(int num);
    void Delay();

    void onEnable() override;

private:
    void newQuestion();
};
