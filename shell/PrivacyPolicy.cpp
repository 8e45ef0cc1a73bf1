#include "shell/PrivacyPolicy.h"

#include "engine/Engine.h"

// The gate asks a new question each time it opens.
void PrivacyPolicy::OpenParentalBox() { parentalBox->setActive(true); }

void PrivacyPolicy::OpenPrivacyPolicy() { device().openLink(privacyLink); }

void PrivacyPolicy::Exit() { engine().quit(); }
