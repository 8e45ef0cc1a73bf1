#pragma once
// Each language of the grown-ups' texts by its own name ("Deutsch", "Français"), as its speakers look
// for it in a list: the parents' corner's language page shows them untranslated.
#include <string>

namespace content {

// The name for a catalogue's code ("de", "pt_BR"); the code itself for a language this list lacks.
std::string languageOwnName(const std::string& code);

}  // namespace content
