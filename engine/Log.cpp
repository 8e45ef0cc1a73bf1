/*
 * Hands each log line to the registered sinks in the order they were added. LogRecorder is one
 * such sink: it registers itself on construction, stores the lines for later queries and
 * unregisters when destroyed.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum.
    return "debug";
}

void Log::write(LogLevel level, std::string_view text) {
    if (sinks_.empty()) return;
    // Sinks take a std::string, so one copy serves them all; with no sinks it is never made.
    std::string line(text);
    // By index: a sink added while the line is delivered must not invalidate the walk.
    for (size_t i = 0; i < sinks_.size(); ++i) sinks_[i].sink(level, line);
}

int Log::addSink(Sink sink) {
    // Ids count up and are not reused, so a stale id cannot remove a newer sink.
    int id = nextId_++;
    sinks_.push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](const Entry& e) { return e.id == id; }),
                 sinks_.end());
}

Log::Sink Log::consoleSink() {
    return [](LogLevel level, const std::string& text) {
        std::printf("[%s] %s\n", levelName(level), text.c_str());
        std::fflush(stdout);
    };
}

LogRecorder::LogRecorder(Log& log) : log_(log) {
    // The sink captures this, so the recorder must stay at one address and the log must outlive
    // it.
    id_ = log_.addSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogRecorder::~LogRecorder() { log_.removeSink(id_); }

bool LogRecorder::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogRecorder::containsExact(std::string_view text) const { return count(text) > 0; }

int LogRecorder::count(std::string_view exactText) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == exactText; }));
}

}  // namespace engine
