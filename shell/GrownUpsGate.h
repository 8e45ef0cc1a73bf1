#pragma once
// The grown-ups' gate in front of everything a child must not reach by chance (the parents' corner,
// taking cars out of the garage, the end of a break): a multiplication with a two-digit answer, typed
// on a number pad and confirmed. One try: a wrong answer (or OK before two digits) shows a short notice
// and closes the gate, so whoever opened it has to start over. Random taps on the pad get through about
// one opening in three hundred (tests/monkey measures it).
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Ui.h"

class GrownUpsGate : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GrownUpsGate, CloseAfterWrong)
public:
    static constexpr int kDigits = 2;
    // Long enough to read "not quite" before the gate closes.
    static constexpr float kWrongShownFor = 1.2f;

    engine::Ref<engine::TextLabel> Hint;           // what a right answer opens
    engine::Ref<engine::TextLabel> Question;       // "7 × 8"
    std::vector<engine::Ref<engine::TextLabel>> Typed;   // one box per digit of the answer
    engine::Ref<engine::SceneObject> Wrong;        // the notice after a wrong answer
    std::vector<engine::Ref<engine::Button>> Keys; // the pad, idle while the notice shows

    // Shows the gate with a new question; `onPassed` runs once, on a right answer, after it closes.
    void Open(const std::string& hint, std::function<void()> onPassed);
    // The pad.
    void Digit(int digit);
    void Delete();
    void Confirm();
    // The close button: leaves without an answer.
    void Cancel();
    void CloseAfterWrong();

    bool isOpen() const;
    // The right answer to the question shown (tests type it, as a grown-up would).
    int answer() const { return a_ * b_; }

private:
    void showTyped();
    void close();

    int a_ = 0, b_ = 0;
    std::string typed_;
    bool wrongShown_ = false;
    std::function<void()> onPassed_;
};
