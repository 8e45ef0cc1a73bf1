#pragma once
// Which language the grown-ups' texts are in: the one chosen in the parents' corner, else --lang, else
// the system's language, else English.
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// The system's languages, most wanted first, as gettext reads them: the locale (the first of LC_ALL,
// LC_MESSAGES and LANG that is set), after the LANGUAGE list when there is one; none for the "C" locale.
std::vector<std::string> systemLanguages();

// Loads the catalogue of the language from <game data>/lang into the engine: the one a grown-up chose in
// the parents' corner (stored in the settings, so they must be open), else the device's. A --lang
// without a catalogue is reported and the game speaks English.
void loadTexts(engine::Engine& engine, const Options& options);

}  // namespace app
