#pragma once
// The language of the grown-ups' texts as a grown-up chose it in the parents' corner: one key
// "Language CODE" = 1 (CODE as the catalogue is named: "de", "pt_BR"); none means the device's
// language, which is what plays on a first start.
#include <string>
#include <vector>

namespace engine {
class Catalogue;
class Log;
class Prefs;
}  // namespace engine

namespace languagesetting {

inline constexpr const char* kKeyPrefix = "Language ";

// The chosen code when it is one of `available`, else empty (the device's). A choice without texts (a
// catalogue taken away, a damaged file) is logged and the device's language plays.
std::string chosen(const engine::Prefs& prefs, engine::Log& log, const std::vector<std::string>& available);
// Stores the choice ("" for the device's) and loads its texts from the catalogue's folder.
void choose(engine::Prefs& prefs, engine::Catalogue& catalogue, engine::Log& log, const std::string& code);

}  // namespace languagesetting
