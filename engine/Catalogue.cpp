#include "engine/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A quoted .po string with C escapes; false when it is not one.
bool unquote(std::string_view s, std::string& out) {
    s = trim(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    s = s.substr(1, s.size() - 2);
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return false;  // an unescaped quote inside
        if (c == '\\') {
            if (++i == s.size()) return false;
            switch (s[i]) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                default: c = s[i];  // \" and \\ (and anything else) stand for themselves
            }
        }
        out += c;
    }
    return true;
}

// Language codes compare without case, with '-' and '_' alike, and without an encoding (".UTF-8") or
// modifier ("@euro").
std::string normalised(std::string_view code) {
    code = code.substr(0, std::min(code.find('.'), code.find('@')));
    std::string out;
    for (char c : code) out += c == '-' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string Catalogue::operator()(const std::string& english) const {
    auto it = texts_.find(english);
    return it == texts_.end() ? english : it->second;
}

std::string Catalogue::format(const std::string& english,
                              std::initializer_list<std::pair<std::string_view, std::string>> values) const {
    std::string text = (*this)(english);
    for (auto& [name, value] : values) {
        const std::string key = "{" + std::string(name) + "}";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

int Catalogue::parse(const std::string& text, const std::string& fileName, Log& log, std::vector<std::string>* ids) {
    struct Entry {
        std::string id, str;
        bool hasId = false, fuzzy = false;
        std::string* last = nullptr;  // the field a continuation line adds to
    };
    Entry e;
    Entry next;  // flags seen before the next msgid
    int added = 0;
    const auto commit = [&] {
        if (ids && e.hasId && !e.id.empty()) ids->push_back(e.id);
        if (e.hasId && !e.id.empty() && !e.str.empty() && !e.fuzzy) {
            texts_[e.id] = e.str;
            ++added;
        }
        e = Entry{};
    };
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string_view line = trim(raw);
        const auto bad = [&](const char* why) {
            log.warning(fileName + ":" + std::to_string(lineNo) + ": " + why + ", line skipped: " + std::string(line));
            e.last = nullptr;
        };
        if (line.empty()) continue;
        if (line.front() == '#') {
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos) next.fuzzy = true;
            continue;
        }
        std::string value;
        if (line.front() == '"') {
            if (!e.last) bad("a text without a msgid or msgstr before it");
            else if (!unquote(line, value)) bad("not a quoted text");
            else *e.last += value;
        } else if (line.substr(0, 6) == "msgid ") {
            commit();
            e.fuzzy = next.fuzzy;
            next = Entry{};
            if (!unquote(line.substr(6), value)) {
                bad("not a quoted text");
                continue;
            }
            e.id = value;
            e.hasId = true;
            e.last = &e.id;
        } else if (line.substr(0, 7) == "msgstr ") {
            if (!e.hasId) bad("a msgstr without a msgid");
            else if (!unquote(line.substr(7), value)) bad("not a quoted text");
            else {
                e.str = value;
                e.last = &e.str;
            }
        } else {
            bad("not a msgid, msgstr or text");
        }
    }
    commit();
    return added;
}

bool Catalogue::load(const std::filesystem::path& dir, const std::string& language, Log& log) {
    texts_.clear();
    language_ = "en";
    if (language == "en") return true;
    const std::filesystem::path file = dir / (language + ".po");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.warning("cannot read the texts " + file.string() + "; the game speaks English");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    parse(text.str(), file.string(), log);
    language_ = language;
    return true;
}

std::string Catalogue::pick(const std::vector<std::string>& wanted, const std::vector<std::string>& available) {
    const auto find = [&](const std::string& code) -> const std::string* {
        for (auto& a : available)
            if (normalised(a) == code) return &a;
        return nullptr;
    };
    for (auto& w : wanted) {
        const std::string code = normalised(w);
        if (code.empty()) continue;
        if (auto* a = find(code)) return *a;
        if (auto* a = find(code.substr(0, code.find('_')))) return *a;
    }
    return "en";
}

}  // namespace engine
