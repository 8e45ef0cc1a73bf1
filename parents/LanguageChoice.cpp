#include "parents/LanguageChoice.h"

#include <algorithm>

#include "engine/Engine.h"
#include "shell/LanguageSetting.h"

void LanguageChoice::start() {
    const std::string chosen = languagesetting::chosen(prefs(), log(), Codes);
    const auto it = std::find(Codes.begin(), Codes.end(), chosen);
    Choices.show(it == Codes.end() ? 0 : int(it - Codes.begin()));
}

void LanguageChoice::Choose(int index) {
    if (index < 0 || index >= int(Codes.size())) return;
    languagesetting::choose(prefs(), engine().catalogue(), log(), Codes[size_t(index)]);
    // Every text of the corner is written when it is built: build it again in the new language.
    scenes().loadScene(object().scene()->name());
}
