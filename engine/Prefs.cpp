#include "engine/Prefs.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/Crc32.h"
#include "engine/Log.h"

// The file, one line each, so a person can read it:
//   carwash-prefs 1
//   -1 selected car          <- value, one space, then the key up to the line break
//   end 1 0a1b2c3d           <- entry count and the CRC-32 of every byte above this line
// The trailer is written last, so a cut-off file has none, and the checksum catches changed bytes.

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "carwash-prefs 1\n";
constexpr std::string_view kTrailerStart = "end ";

std::string trailer(size_t count, std::string_view body) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "end %zu %08x\n", count, static_cast<unsigned>(crc32(body)));
    return buf;
}

std::string serialize(const std::map<std::string, int>& values) {
    std::string text(kHeader);
    for (const auto& [key, value] : values) {
        text += std::to_string(value);
        text += ' ';
        text += key;
        text += '\n';
    }
    text += trailer(values.size(), text);
    return text;
}

// Fills values from text; returns an empty string, or what is wrong with the file.
std::string parse(std::string_view text, std::map<std::string, int>& values) {
    if (text.empty()) return "empty file";
    if (!text.starts_with(kHeader)) return "unknown header";
    if (text.back() != '\n') return "truncated";
    size_t lastBreak = text.rfind('\n', text.size() - 2);
    if (lastBreak == std::string_view::npos || lastBreak + 1 < kHeader.size()) return "truncated";
    std::string_view body = text.substr(0, lastBreak + 1);
    std::string_view last = text.substr(lastBreak + 1);
    if (!last.starts_with(kTrailerStart)) return "truncated";

    std::map<std::string, int> read;
    size_t count = 0;
    for (size_t at = kHeader.size(); at < body.size(); ++count) {
        size_t end = body.find('\n', at);
        std::string_view line = body.substr(at, end - at);
        at = end + 1;
        size_t space = line.find(' ');
        int value = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + std::min(space, line.size()), value);
        if (space == std::string_view::npos || ec != std::errc() || ptr != line.data() + space)
            return "bad entry on line " + std::to_string(count + 2);
        if (!read.emplace(std::string(line.substr(space + 1)), value).second)
            return "repeated key on line " + std::to_string(count + 2);
    }
    if (last != trailer(count, body)) return "checksum mismatch";
    values = std::move(read);
    return {};
}

fs::path withSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

}  // namespace

Prefs::Prefs(Log& log) : log_(log) {}

bool Prefs::open(const fs::path& file) {
    file_ = file;
    values_.clear();
    std::string text;
    const FileRead read = readSmallFile(file_, kLargestFile, text);
    if (read.status == FileRead::NotAPlainFile) {
        // A device, a pipe or a folder is neither read, moved aside nor replaced by the next write.
        log_.warning("Prefs: " + file_.string() + " is not a plain file, left as it is; using defaults, kept in memory only");
        file_.clear();
        return false;
    }
    // A temporary file left by a write that was cut off never became the settings: drop it.
    std::error_code ignored;
    fs::remove(temporaryFileFor(file_), ignored);
    if (read.status == FileRead::Missing) return true;  // first start
    if (read.status == FileRead::Failed) {
        log_.error("Prefs: cannot read " + file_.string() + ": " + read.why() + "; using defaults");
        return false;
    }
    std::string problem = read.ok() ? parse(text, values_) : read.why();
    if (problem.empty()) return true;

    fs::path backup = withSuffix(file_, ".damaged");
    std::error_code ec;
    fs::rename(file_, backup, ec);
    if (ec)
        log_.warning("Prefs: damaged file " + file_.string() + " (" + problem + "), could not keep it as " +
                     backup.string() + ": " + ec.message() + "; using defaults");
    else
        log_.warning("Prefs: damaged file " + file_.string() + " (" + problem + "), kept as " + backup.string() +
                     "; using defaults");
    return false;
}

void Prefs::openInMemory() {
    file_.clear();
    values_.clear();
}

int Prefs::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::setInt(const std::string& key, int value) {
    if (key.find('\n') != std::string::npos) {
        log_.error("Prefs: rejected a key with a line break: \"" + key.substr(0, key.find('\n')) + "...\"");
        return;
    }
    values_[key] = value;
    save();
}

void Prefs::deleteKey(const std::string& key) {
    if (values_.erase(key) != 0) save();
}

void Prefs::save() {
    if (file_.empty()) return;
    std::string problem = writeFileAtomically(file_, serialize(values_));
    if (!problem.empty()) log_.error("Prefs: cannot save " + file_.string() + ": " + problem);
    else if (onSaved) onSaved();
}

fs::path Prefs::defaultFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "carwash" / "prefs.txt";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "carwash" / "prefs.txt";
    return "carwash-prefs.txt";
}

}  // namespace engine
