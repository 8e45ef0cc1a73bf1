#pragma once
// The message catalogue: the texts grown-ups read, in the player's language. Scenes write their texts in
// English and look each one up here; a text the catalogue does not translate stays English, so a missing
// or half-done language never leaves a blank on screen.
//
// Translators edit gettext .po files (content/lang/<code>.po); the build compiles each with gettext's
// msgfmt into <code>.mo beside the art, and the game and the web page read only those. msgfmt leaves
// out empty and fuzzy entries, so those show in English. An entry may have a context (msgctxt, for the
// same English text shown in two places) and plural forms; a text may hold a placeholder such as
// {seconds}, filled in by `format`.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/PluralRule.h"

namespace engine {

class Log;

class Catalogue {
public:
    // The text in the current language (the English text itself when there is no translation).
    std::string operator()(const std::string& english) const;
    // The same for the entry with this context (msgctxt).
    std::string inContext(std::string_view context, const std::string& english) const;
    // The form for `n` of a text with a plural, such as "{n} car" / "{n} cars", with every {n} replaced by
    // the number. Without a translation the English forms follow the English rule.
    std::string plural(const std::string& english, const std::string& englishPlural, unsigned long n) const;
    // The text in the current language with every "{name}" replaced by its value.
    std::string format(const std::string& english,
                       std::initializer_list<std::pair<std::string_view, std::string>> values) const;

    // Reads a compiled catalogue (gettext's .mo) from its bytes. A damaged file is reported with
    // `fileName`, and then nothing of it is used: returns false and the texts stay English.
    bool read(std::string_view bytes, const std::string& fileName, Log& log);
    // Reads <dir>/<language>.mo; "en" needs no file. A missing, unreadable or damaged file is logged and
    // leaves the English texts.
    bool load(const std::filesystem::path& dir, const std::string& language, Log& log);

    // "en" until a catalogue has been loaded.
    const std::string& language() const { return language_; }
    // Where the last load looked for catalogues (empty before any), so the language can change in play.
    const std::filesystem::path& folder() const { return folder_; }
    // The language the device asks for (--lang, else the system's), which plays unless a grown-up chose
    // another; "en" until the game says.
    const std::string& deviceLanguage() const { return deviceLanguage_; }
    void setDeviceLanguage(std::string code) { deviceLanguage_ = std::move(code); }
    size_t size() const { return texts_.size(); }
    // Every translation read, keyed as gettext keys them: the English text, after its context and a
    // "\x04" when it has one; the forms of a plural are joined by "\0". For checks over a whole catalogue.
    const std::unordered_map<std::string, std::string>& entries() const { return texts_; }

    // The language to use: the first of `wanted` (codes like "de", "pt_BR", "fr-CA", "de_DE.UTF-8",
    // most wanted first) whose catalogue is in `available`, trying the language without its region too;
    // "en" when none is.
    static std::string pick(const std::vector<std::string>& wanted, const std::vector<std::string>& available);

private:
    const std::string* find(const std::string& key) const;

    std::string language_ = "en";
    std::string deviceLanguage_ = "en";
    std::filesystem::path folder_;
    std::unordered_map<std::string, std::string> texts_;
    PluralRule plural_;
};

}  // namespace engine
