#pragma once
// The preferences store: string key -> 32-bit int, kept in one small text file that is rewritten
// whole, atomically, on every change, so a crash or a pulled battery leaves either the old or the new
// settings, never a mix.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

class Log;

// A missing key reads as the given default (the game always uses 0).
class Prefs {
public:
    explicit Prefs(Log& log);

    // A few hundred keys take a few kilobytes; anything larger than this is not a settings file.
    static constexpr size_t kLargestFile = size_t(1) << 20;

    // Loads the file (a missing file is a clean first start). A damaged, truncated or over-large file is
    // reported once at warning level, moved aside to the same name + ".damaged" (replacing an older one),
    // and play goes on with defaults; the next write creates a fresh file. A path that is not a plain
    // file (/dev/null, a pipe, a folder) is left alone: the settings stay in memory and file() is empty.
    // Returns false if it could not be loaded.
    bool open(const std::filesystem::path& file);
    // No file: in-memory only (tests).
    void openInMemory();

    int getInt(const std::string& key, int defaultValue = 0) const;
    bool hasKey(const std::string& key) const;
    // Writes through at once (temporary file, fsync, rename over the target, fsync the folder). A failed
    // write is logged at error level; the value is still kept in memory so the game goes on.
    // Keys may hold any byte but a line break; such a key is rejected with an error line.
    void setInt(const std::string& key, int value);
    void deleteKey(const std::string& key);

    // Ordered view of every key, for dumps.
    const std::map<std::string, int>& all() const { return values_; }
    // The settings file; empty while the settings are kept in memory only.
    const std::filesystem::path& file() const { return file_; }

    // $XDG_DATA_HOME/carwash/prefs.txt, else $HOME/.local/share/carwash/prefs.txt, else ./carwash-prefs.txt.
    static std::filesystem::path defaultFile();

    // Told after each write that reached the file (the browser copies it on to its lasting storage).
    std::function<void()> onSaved;

private:
    void save();

    Log& log_;
    std::filesystem::path file_;  // empty: in memory only
    std::map<std::string, int> values_;
};

}  // namespace engine
