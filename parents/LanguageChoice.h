#pragma once
// The parents' corner's language page: the device's language (the default), or one of the languages
// the game has texts in. A choice is stored at once and the corner is built again in it.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "parents/OptionRow.h"

class LanguageChoice : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LanguageChoice)
public:
    OptionRow Choices;               // values: indexes into Codes
    std::vector<std::string> Codes;  // "" first (the device's language), then every language with texts

    void start() override;
    void Choose(int index);
};
