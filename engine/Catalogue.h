#pragma once
// The message catalogue: the texts grown-ups read, in the player's language. Scenes write their texts in
// English and look each one up here; a text the catalogue does not translate stays English, so a missing
// or half-done language never leaves a blank on screen.
//
// Catalogues are gettext .po files (content/lang/<code>.po) that a translator edits with any text editor
// or .po tool: the English text is the msgid, the translation the msgstr. Empty and "fuzzy" entries are
// not used. A text may hold a placeholder such as {seconds}, filled in by `format`.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Log;

class Catalogue {
public:
    // The text in the current language (the English text itself when there is no translation).
    std::string operator()(const std::string& english) const;
    // The same, with every "{name}" replaced by its value.
    std::string format(const std::string& english,
                       std::initializer_list<std::pair<std::string_view, std::string>> values) const;

    // Reads a .po file's text. A malformed line is reported once with its line number and skipped, and
    // every well-formed entry is kept. Returns the number of translations read; `ids` (if given) gets the
    // msgid of every entry, translated or not (the .pot template has only those).
    int parse(const std::string& text, const std::string& fileName, Log& log, std::vector<std::string>* ids = nullptr);
    // Reads <dir>/<language>.po; "en" needs no file. A missing or unreadable file is logged and leaves
    // the English texts.
    bool load(const std::filesystem::path& dir, const std::string& language, Log& log);

    // "en" until a catalogue has been loaded.
    const std::string& language() const { return language_; }
    size_t size() const { return texts_.size(); }

    // The language to use: the first of `wanted` (codes like "de", "pt_BR", "fr-CA", "de_DE.UTF-8",
    // most wanted first) whose catalogue is in `available`, trying the language without its region too;
    // "en" when none is.
    static std::string pick(const std::vector<std::string>& wanted, const std::vector<std::string>& available);

private:
    std::string language_ = "en";
    std::unordered_map<std::string, std::string> texts_;
};

}  // namespace engine
