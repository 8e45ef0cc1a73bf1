/*
 * Finds a language's own name by exact, case-sensitive comparison with a small fixed table, so
 * "pt" and "pt_BR" are separate entries with separate names.
 */
#include "content/LanguageNames.h"

#include <array>
#include <utility>

namespace content {

std::string languageOwnName(const std::string& code) {
    static constexpr std::array<std::pair<const char*, const char*>, 7> kNames{{
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Fran\u00e7ais"},
        {"es", "Espa\u00f1ol"},
        {"it", "Italiano"},
        {"pt", "Portugu\u00eas"},
        {"pt_BR", "Portugu\u00eas (Brasil)"},
    }};
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    return code;
}

}  // namespace content
