#include "parents/AdsAnswer.h"

#include "ads/AdmobCalling.h"
#include "engine/Engine.h"

void AdsAnswer::start() { showStored(); }

int AdsAnswer::stored() const {
    if (prefs().getInt("AppConstant", 0) == 0) return -1;
    return prefs().getInt("AppConstant.npa", kNotPersonalised) == kPersonalised ? kPersonalised : kNotPersonalised;
}

void AdsAnswer::Choose(int npa) {
    if (npa != kPersonalised && npa != kNotPersonalised) return;
    prefs().setInt("AppConstant", 1);
    prefs().setInt("AppConstant.npa", npa);
    log().debug(std::string("Parents' corner: ads ") + (npa == kPersonalised ? "may be personalised" : "are not personalised"));
    // The formats loaded with the old answer are asked for again with the new one.
    AdmobCalling::consentAnswered();
    showStored();
}

void AdsAnswer::showStored() {
    const int answer = stored();
    Choices.show(answer);
    Now->text = answer == kPersonalised ? PersonalisedText : answer == kNotPersonalised ? NotPersonalisedText : UnansweredText;
}
