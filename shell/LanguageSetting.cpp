#include "shell/LanguageSetting.h"

#include <algorithm>

#include "engine/Catalogue.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace languagesetting {

namespace {

std::vector<std::string> choiceKeys(const engine::Prefs& prefs) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : prefs.all())
        if (key.rfind(kKeyPrefix, 0) == 0 && value != 0) keys.push_back(key);
    return keys;
}

}  // namespace

std::string chosen(const engine::Prefs& prefs, engine::Log& log, const std::vector<std::string>& available) {
    const std::vector<std::string> keys = choiceKeys(prefs);
    if (keys.empty()) return {};
    const std::string code = keys.front().substr(std::char_traits<char>::length(kKeyPrefix));
    if (keys.size() == 1 && std::find(available.begin(), available.end(), code) != available.end()) return code;
    log.warning(keys.size() == 1 ? "Settings: the chosen language '" + code + "' has no texts; the device's language plays"
                                 : "Settings: more than one language is chosen; the device's language plays");
    return {};
}

void choose(engine::Prefs& prefs, engine::Catalogue& catalogue, engine::Log& log, const std::string& code) {
    for (const std::string& key : choiceKeys(prefs))
        if (key != kKeyPrefix + code) prefs.deleteKey(key);
    if (!code.empty()) prefs.setInt(kKeyPrefix + code, 1);
    catalogue.load(catalogue.folder(), code.empty() ? catalogue.deviceLanguage() : code, log);
    log.debug("language: " + catalogue.language() + (code.empty() ? " (the device's)" : " (chosen)"));
}

}  // namespace languagesetting
