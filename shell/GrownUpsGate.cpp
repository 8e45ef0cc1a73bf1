#include "shell/GrownUpsGate.h"

#include "engine/Engine.h"

namespace {

// Factors 3 to 9 and 4 to 9: every answer has two digits (12 to 81) and none is a times-one or
// times-two a young reader knows by heart.
constexpr int kFirstLow = 3, kSecondLow = 4, kHigh = 10;

}  // namespace

void GrownUpsGate::Open(const std::string& hint, std::function<void()> onPassed) {
    a_ = random().range(kFirstLow, kHigh);
    b_ = random().range(kSecondLow, kHigh);
    typed_.clear();
    wrongShown_ = false;
    onPassed_ = std::move(onPassed);
    Hint->text = hint;
    Question->text = std::to_string(a_) + " \u00d7 " + std::to_string(b_);
    Wrong->setActive(false);
    for (auto& key : Keys) key->interactable = true;
    showTyped();
    cancelInvoke();
    object().setActive(true);
    log().debug("Grown-ups' gate: opened");
}

bool GrownUpsGate::isOpen() const { return object().activeSelf(); }

void GrownUpsGate::showTyped() {
    for (size_t i = 0; i < Typed.size(); ++i) Typed[i]->text = i < typed_.size() ? std::string(1, typed_[i]) : "";
}

void GrownUpsGate::Digit(int digit) {
    if (wrongShown_ || digit < 0 || digit > 9 || int(typed_.size()) >= kDigits) return;
    typed_ += char('0' + digit);
    showTyped();
}

void GrownUpsGate::Delete() {
    if (wrongShown_ || typed_.empty()) return;
    typed_.pop_back();
    showTyped();
}

void GrownUpsGate::Confirm() {
    if (wrongShown_) return;
    if (typed_ == std::to_string(answer())) {
        log().debug("Grown-ups' gate: passed");
        // Taken first: the handler may open the gate again with a handler of its own.
        std::function<void()> passed = std::move(onPassed_);
        onPassed_ = nullptr;
        close();
        if (passed) passed();
        return;
    }
    // One try only: a child pressing on gets nowhere, and a grown-up who slipped starts again.
    log().debug("Grown-ups' gate: wrong answer, closing");
    wrongShown_ = true;
    for (auto& key : Keys) key->interactable = false;
    Wrong->setActive(true);
    invoke("CloseAfterWrong", kWrongShownFor);
}

void GrownUpsGate::Cancel() {
    if (!isOpen()) return;
    log().debug("Grown-ups' gate: closed without an answer");
    close();
}

void GrownUpsGate::CloseAfterWrong() { close(); }

void GrownUpsGate::close() {
    cancelInvoke();
    onPassed_ = nullptr;
    typed_.clear();
    wrongShown_ = false;
    object().setActive(false);
}
