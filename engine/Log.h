#pragma once
// The debug log: three levels and any number of sinks. The console sink prints
// "[debug] TEXT", "[warning] TEXT" or "[error] TEXT"; tests attach a sink that keeps the lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

const char* levelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Returns an id that removeSink takes.
    int addSink(Sink sink);
    void removeSink(int id);

    // A sink that prints every line to standard output, flushed per line.
    static Sink consoleSink();

private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> sinks_;
    int nextId_ = 1;
};

// Keeps every line it is given; for tests and the scenario runner's expect-log.
class LogRecorder {
public:
    explicit LogRecorder(Log& log);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;            // a line that contains text
    bool containsExact(std::string_view text) const;       // a line equal to text
    int count(std::string_view exactText) const;
    void clear() { lines_.clear(); }

private:
    Log& log_;
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
