#include "shell/EulaScript.h"

#include "ads/AdmobCalling.h"
#include "engine/Engine.h"
#include "settings/Keys.h"

void EulaScript::awake() {
    if (prefs().getInt(keys::kConsentAnswered, 0) == 0) {
        eula->setActive(true);
        return;
    }
    eula->setActive(false);
    invoke("StartGame", splashDisplayTime);
}

void EulaScript::StartGame() { scenes().loadSceneAsync(splashSceneName); }

void EulaScript::AcceptEula() { answer(true); }

// Declining still plays: it only records that ads must not be personalised.
void EulaScript::CancelEula() { answer(false); }

// The answer is stored for the next start and handed to the ads network for this one.
void EulaScript::answer(bool personalised) {
    prefs().setInt(keys::kConsentAnswered, 1);
    eula->setActive(false);
    prefs().setInt(keys::kNonPersonalisedAds, personalised ? 0 : 1);
    AdmobCalling::consentAnswered({.answered = true, .personalised = personalised});
    invoke("StartGame", splashDisplayTime);
}

void EulaScript::OpenPrivacyPolicy() { device().openLink(privacyLink); }

void EulaScript::Exit() { engine().quit(); }
