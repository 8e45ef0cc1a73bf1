#include "shell/Parental.h"

#include "engine/Engine.h"

namespace {

constexpr int kAnswerButtons = 6;
constexpr int kTapsThatClose = 3;

}  // namespace

void Parental::onEnable() { newQuestion(); }

void Parental::newQuestion() {
    const int a = random().range(2, 6);
    const int b = random().range(5, 11);
    text->text = std::to_string(a) + " * " + std::to_string(b);
    const int pos = random().range(0, kAnswerButtons);
    ans = a * b;
    answer.at(size_t(pos))->text = std::to_string(ans);
    // Button 0 never gets a decoy: unless it holds the answer it keeps whatever it showed before.
    for (size_t k = 1; k < answer.size(); ++k) {
        if (int(k) == pos) continue;
        const int da = random().range(2, 6);
        const int db = random().range(5, 11);
        answer[k]->text = std::to_string(da * db);
    }
    click = false;
}

void Parental::OpenPrivacyPolicy(int num) {
    ++count;
    if (count == kTapsThatClose) {
        count = 0;
        object().setActive(false);
        return;
    }
    engine::TextLabel& tapped = *answer.at(size_t(num));
    log().debug("text.text : " + text->text);
    log().debug("answer[num].text : " + tapped.text);
    // Any label showing the product counts, a decoy that happens to equal it too.
    if (tapped.text == std::to_string(ans)) {
        count = 0;
        device().openLink(privacyLink);
        object().setActive(false);
        return;
    }
    wrong->setActive(true);
    invoke("Delay", 1.0f);
}

void Parental::Delay() {
    if (click) return;
    wrong->setActive(false);
    click = true;
    newQuestion();
}
