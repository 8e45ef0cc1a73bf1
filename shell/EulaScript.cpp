#include "shell/EulaScript.h"

#include "ads/AdmobCalling.h"
#include "engine/Engine.h"

void EulaScript::awake() {
    // "AppConstant" is 1 once the consent was answered, either way.
    if (prefs().getInt("AppConstant", 0) == 0) {
        eula->setActive(true);
        return;
    }
    eula->setActive(false);
    invoke("StartGame", splashDisplayTime);
}

void EulaScript::StartGame() { scenes().loadSceneAsync(splashSceneName); }

void EulaScript::AcceptEula() {
    prefs().setInt("AppConstant", 1);
    eula->setActive(false);
    prefs().setInt("AppConstant.npa", 0);
    AdmobCalling::consentAnswered();
    invoke("StartGame", splashDisplayTime);
}

// Declining still plays: it only records that ads must not be personalised.
void EulaScript::CancelEula() {
    prefs().setInt("AppConstant", 1);
    eula->setActive(false);
    prefs().setInt("AppConstant.npa", 1);
    AdmobCalling::consentAnswered();
    invoke("StartGame", splashDisplayTime);
}

void EulaScript::OpenPrivacyPolicy() { device().openLink(privacyLink); }

void EulaScript::Exit() { engine().quit(); }
