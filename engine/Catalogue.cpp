/*
 * Reads compiled gettext catalogues and answers text lookups from them, falling back to the
 * English the caller passed in. `load` reads a whole file into memory and hands the bytes to
 * `read`, which has MoFile check them before it copies the texts into `texts_` and parses the
 * plural rule. Lookups go through `find`, then cut one form out of the stored string and fill in
 * placeholders. Both `load` and `read` drop the previous catalogue first, so a failed attempt
 * leaves English rather than the old language.
 */
#include "engine/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {

namespace {

// No catalogue of ours comes near this; a bigger file is not one.
constexpr std::uintmax_t kMaxFileBytes = 4 << 20;

// Language codes compare without case, with '-' and '_' alike, and without an encoding (".UTF-8") or
// modifier ("@euro").
std::string normalised(std::string_view code) {
    // `find` gives npos, the largest size_t, for a missing mark, so the smaller of the two is the
    // first cut or the whole code: "de_DE.UTF-8@euro" ends up as "de_de".
    code = code.substr(0, std::min(code.find('.'), code.find('@')));
    std::string out;
    // The cast matters: tolower is undefined for the negative values a plain char can hold.
    for (char c : code) out += c == '-' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of a "Name: value" line of a catalogue's header entry; empty when there is none.
std::string_view headerField(std::string_view header, std::string_view name) {
    // Goes line by line. The result is a view into `header`, so it lasts as long as those bytes
    // do.
    for (size_t at = 0; at < header.size();) {
        size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        const std::string_view line = header.substr(at, end - at);
        // The length test comes first so that indexing the colon stays inside the line. The name
        // must match in case too.
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return value;
        }
        at = end + 1;
    }
    return {};
}

// The layout msgfmt writes: a header of 32-bit numbers in the writer's byte order (told by the magic
// number), then two tables of (length, offset) pairs, one for the original texts and one for their
// translations, in the same order.
class MoFile {
public:
    // Holds a view, not a copy, so the bytes must outlive this object. `check` must return empty
    // before the texts are read: it sets the byte order, count and table offsets they depend on.
    explicit MoFile(std::string_view bytes) : b_(bytes) {}

    // Empty when the file is sound, else what is wrong with it.
    std::string check() {
        // 28 bytes are seven 32-bit numbers, which covers the words read at offsets 0 to 16 below.
        if (b_.size() < 28) return "too short for a compiled catalogue";
        // `swapped_` is still false, so this reads low byte first; a file written high byte first
        // shows the same number with its bytes reversed.
        const uint32_t magic = word(0);
        if (magic == 0x950412de) swapped_ = false;
        else if (magic == 0xde120495) swapped_ = true;
        else return "not a compiled catalogue";
        // The upper 16 bits are the major revision; 0 and 1 are accepted.
        if ((word(4) >> 16) > 1) return "a compiled catalogue of a newer kind";
        count_ = word(8);
        originals_ = word(12);
        translations_ = word(16);
        // Must come before the loop, because `stringFits` reads table entries through `word`,
        // which does no range check.
        if (!tableFits(originals_) || !tableFits(translations_)) return "its tables run past its end";
        for (uint32_t i = 0; i < count_; ++i)
            if (!stringFits(originals_, i) || !stringFits(translations_, i)) return "a text runs past its end";
        return {};
    }

    uint32_t count() const { return count_; }
    std::string_view original(uint32_t i) const { return text(originals_, i); }
    std::string_view translation(uint32_t i) const { return text(translations_, i); }

private:
    // Builds the number by shifting, so the machine's own byte order and alignment don't matter.
    // Bytes 01 00 00 00 give 1, or 0x01000000 when swapped.
    uint32_t word(uint64_t at) const {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const auto byte = static_cast<uint32_t>(static_cast<unsigned char>(b_[at + k]));
            v |= swapped_ ? byte << (8 * (3 - k)) : byte << (8 * k);
        }
        return v;
    }
    // Computed in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32 bits and pass.
    bool tableFits(uint64_t table) const { return table + uint64_t(count_) * 8 <= b_.size(); }
    // Entry i takes 8 bytes, length first and offset 4 bytes later: in a table at 28, entry 2 has
    // its length at 44 and its offset at 48. Widening keeps the sum from wrapping.
    bool stringFits(uint64_t table, uint32_t i) const {
        return uint64_t(word(table + 8 * uint64_t(i) + 4)) + word(table + 8 * uint64_t(i)) <= b_.size();
    }
    std::string_view text(uint64_t table, uint32_t i) const {
        return b_.substr(word(table + 8 * uint64_t(i) + 4), word(table + 8 * uint64_t(i)));
    }

    std::string_view b_;
    bool swapped_ = false;
    uint32_t count_ = 0, originals_ = 0, translations_ = 0;
};

// Without a "\0", `find` gives npos and the whole string is returned.
std::string firstForm(const std::string& forms) { return forms.substr(0, forms.find('\0')); }

void fill(std::string& text, std::string_view name, const std::string& value) {
    const std::string key = "{" + std::string(name) + "}";
    // The search resumes behind the inserted value, so a value that contains the key is not
    // expanded again and the loop ends.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

}  // namespace

// The pointer refers into `texts_`, so the next `read` or `load` invalidates it.
const std::string* Catalogue::find(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::string Catalogue::operator()(const std::string& english) const {
    const std::string* t = find(english);
    return t ? firstForm(*t) : english;
}

std::string Catalogue::inContext(std::string_view context, const std::string& english) const {
    // The context is part of the key, so "menu\x04Open" and plain "Open" are separate entries.
    const std::string* t = find(std::string(context) + '\x04' + english);
    return t ? firstForm(*t) : english;
}

std::string Catalogue::plural(const std::string& english, const std::string& englishPlural, unsigned long n) const {
    // The English form is chosen first and stays if the entry or the wanted form is missing.
    std::string text = n == 1 ? english : englishPlural;
    if (const std::string* forms = find(english)) {
        // The forms are joined by "\0"; one that is missing leaves the English.
        size_t start = 0;
        // Each round steps past one "\0". In "a\0bb\0ccc", form 2 moves `start` from 0 to 2 to 5.
        for (int form = plural_.formFor(n); form > 0 && start != std::string::npos; --form) {
            start = forms->find('\0', start);
            if (start != std::string::npos) ++start;
        }
        // For the last form the inner `find` gives npos, and `substr` clamps the huge length to
        // the end.
        if (start != std::string::npos) text = forms->substr(start, forms->find('\0', start) - start);
    }
    fill(text, "n", std::to_string(n));
    return text;
}

std::string Catalogue::format(const std::string& english,
                              std::initializer_list<std::pair<std::string_view, std::string>> values) const {
    std::string text = (*this)(english);
    // A placeholder without a value here stays in the text as written.
    for (auto& [name, value] : values) fill(text, name, value);
    return text;
}

bool Catalogue::read(std::string_view bytes, const std::string& fileName, Log& log) {
    texts_.clear();
    plural_ = PluralRule();
    MoFile mo(bytes);
    if (const std::string wrong = mo.check(); !wrong.empty()) {
        log.warning(fileName + ": " + wrong + "; the game speaks English");
        return false;
    }
    // Collected apart and moved in at the end, so a catalogue refused for its charset leaves
    // `texts_` empty.
    std::unordered_map<std::string, std::string> texts;
    std::string_view header;
    for (uint32_t i = 0; i < mo.count(); ++i) {
        // A plural's original is "english\0english plural": it is found by its first form.
        const std::string_view original = mo.original(i);
        const std::string key(original.substr(0, original.find('\0')));
        // The entry with the empty original is the header; it is kept out of the texts.
        if (key.empty()) header = mo.translation(i);
        else texts[key] = std::string(mo.translation(i));
    }
    const std::string_view type = headerField(header, "Content-Type");
    // A header that names no charset is accepted. The 8 skipped characters are "charset=" itself.
    if (const size_t at = type.find("charset="); at != std::string_view::npos) {
        const std::string charset = lowered(type.substr(at + 8));
        if (charset != "utf-8" && charset != "utf8") {
            log.warning(fileName + ": its texts are in " + std::string(type.substr(at + 8)) +
                        ", not UTF-8; the game speaks English");
            return false;
        }
    }
    if (const std::string_view forms = headerField(header, "Plural-Forms"); !forms.empty()) {
        std::string error;
        // A bad rule costs a warning but not the catalogue: its texts are still taken over below.
        if (!plural_.parse(forms, error))
            log.warning(fileName + ": its plural rule cannot be read (" + error + "); counts take the English forms");
    }
    texts_ = std::move(texts);
    return true;
}

bool Catalogue::load(const std::filesystem::path& dir, const std::string& language, Log& log) {
    texts_.clear();
    plural_ = PluralRule();
    // Stays "en" through every failing return; the requested language is stored after `read`
    // succeeds.
    language_ = "en";
    folder_ = dir;
    if (language == "en") return true;
    const std::filesystem::path file = dir / (language + ".mo");
    std::error_code ec;
    // The error_code overload reports a missing file without throwing. The size is tested before
    // the bytes are read into memory.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        log.warning("cannot read the texts " + file.string() + "; the game speaks English");
        return false;
    }
    if (size > kMaxFileBytes) {
        log.warning(file.string() + ": " + std::to_string(size) +
                    " bytes, too big for a catalogue; the game speaks English");
        return false;
    }
    // Stream buffer iterators keep whitespace, and binary mode keeps line ends, so the offsets in
    // the tables still match.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!read(bytes, file.string(), log)) return false;
    language_ = language;
    return true;
}

std::string Catalogue::pick(const std::vector<std::string>& wanted, const std::vector<std::string>& available) {
    const auto find = [&](const std::string& code) -> const std::string* {
        // Returns the spelling from `available`, since `load` builds the file name from it: a
        // wanted "pt-br" gives "pt_BR".
        for (auto& a : available)
            if (normalised(a) == code) return &a;
        return nullptr;
    };
    for (auto& w : wanted) {
        const std::string code = normalised(w);
        if (code.empty()) continue;
        // The full code goes first, then the part before '_': "fr-CA" tries "fr_ca", then "fr",
        // before the next wanted code gets its turn.
        if (auto* a = find(code)) return *a;
        if (auto* a = find(code.substr(0, code.find('_')))) return *a;
    }
    return "en";
}

}  // namespace engine
