#include "app/Language.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "content/Assets.h"
#include "content/Languages.h"
#include "engine/Engine.h"
#include "shell/LanguageSetting.h"

namespace app {

namespace {

// "pt_BR" -> "pt", "EN-gb" -> "en".
std::string primaryLanguage(const std::string& code) {
    // Without a separator the search gives npos and the whole code is kept.
    std::string out = code.substr(0, code.find_first_of("_-.@"));
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::vector<std::string> systemLanguages() {
    // The locale is the first of these that is set; "C" and "POSIX" mean no language (English), and
    // then the LANGUAGE list is not read either, as gettext does.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) {
            locale = v;
            break;
        }
    // Drops the encoding, so that "C.UTF-8" is recognised as "C" too.
    const std::string base = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || base == "C" || base == "POSIX") return {};
    std::vector<std::string> out;
    // With LANGUAGE "de:fr" and the locale "en_US.UTF-8" the result is de, fr, en_US.UTF-8.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::istringstream in(list);
        for (std::string code; std::getline(in, code, ':');)
            if (!code.empty()) out.push_back(code);
    }
    out.push_back(locale);
    return out;
}

void loadTexts(engine::Engine& engine, const Options& options) {
    const std::filesystem::path dir = content::Assets::defaultDir() / "lang";
    const std::vector<std::string> available(std::begin(content::kLanguages), std::end(content::kLanguages));
    const std::vector<std::string> wanted = options.lang.empty() ? systemLanguages() : std::vector{options.lang};
    const std::string language = engine::Catalogue::pick(wanted, available);
    if (!options.lang.empty() && language == "en" && primaryLanguage(options.lang) != "en") {
        std::string codes;
        for (auto& a : available) codes += " " + a;
        engine.log().warning("there are no texts in '" + options.lang + "' (there are:" + codes +
                             "); the game speaks English");
    }
    // A language a grown-up chose in the parents' corner plays over the device's.
    engine.catalogue().setDeviceLanguage(language);
    const std::string chosen = languagesetting::chosen(engine.prefs(), engine.log(), available);
    engine.catalogue().load(dir, chosen.empty() ? language : chosen, engine.log());
    engine.log().debug("language: " + engine.catalogue().language() + (chosen.empty() ? "" : " (chosen)"));
}

}  // namespace app
