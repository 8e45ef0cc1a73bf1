#pragma once
// The parents' corner's ads page: the answer given on the consent panel, which a grown-up can change
// either way at any time. A change is stored as the consent panel stores it ("AppConstant" 1, then
// "AppConstant.npa" 0 for personalised ads, 1 for not), and every ad format is asked for again with it.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Ui.h"
#include "parents/OptionRow.h"

class AdsAnswer : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AdsAnswer)
public:
    static constexpr int kPersonalised = 0, kNotPersonalised = 1;   // as "AppConstant.npa" holds them

    OptionRow Choices;                 // values kPersonalised and kNotPersonalised
    engine::Ref<engine::TextLabel> Now;   // the stored answer in words
    std::string PersonalisedText, NotPersonalisedText, UnansweredText;

    void start() override;
    void Choose(int npa);

    // The stored answer: kPersonalised, kNotPersonalised, or -1 before the consent question was answered.
    int stored() const;

private:
    void showStored();
};
