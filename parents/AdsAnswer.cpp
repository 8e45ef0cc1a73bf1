/*
 * Keeps the page in step with the stored answer: a choice is written to the preferences, passed to
 * the ad code, and then shown by reading the preferences back.
 */
#include "parents/AdsAnswer.h"

#include "ads/AdmobCalling.h"
#include "engine/Engine.h"
#include "settings/Keys.h"

void AdsAnswer::start() { showStored(); }

int AdsAnswer::stored() const {
    if (prefs().getInt(keys::kConsentAnswered, 0) == 0) return -1;
    // Anything stored other than kPersonalised, or nothing at all, counts as not personalised, so
    // only an explicit 0 allows personalised ads.
    return prefs().getInt(keys::kNonPersonalisedAds, kNotPersonalised) == kPersonalised ? kPersonalised : kNotPersonalised;
}

void AdsAnswer::Choose(int npa) {
    if (npa != kPersonalised && npa != kNotPersonalised) return;
    prefs().setInt(keys::kConsentAnswered, 1);
    prefs().setInt(keys::kNonPersonalisedAds, npa);
    log().debug(std::string("Parents' corner: ads ") + (npa == kPersonalised ? "may be personalised" : "are not personalised"));
    // The network hears the new answer; the formats loaded with the old one are asked for again.
    AdmobCalling::consentAnswered({.answered = true, .personalised = npa == kPersonalised});
    showStored();
}

void AdsAnswer::showStored() {
    const int answer = stored();
    Choices.show(answer);
    Now->text = answer == kPersonalised ? PersonalisedText : answer == kNotPersonalised ? NotPersonalisedText : UnansweredText;
}
