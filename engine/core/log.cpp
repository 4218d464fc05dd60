/*
 * Filters log lines and delivers them to stderr and to registered sinks, with settings shared by
 * the whole process behind one mutex. Write takes what it needs under the lock and delivers after
 * releasing it. LogCapture is built on the same sink interface: it registers on construction,
 * stores lines under its own mutex and unregisters on destruction.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel filter = LogLevel::Warning;
    bool toStderr = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// A local static is built on first use, and its initialisation is thread-safe, so logging also
// works from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Sinks are copied and called without the lock. The mutex is not recursive, so a sink that
    // logs or changes settings would otherwise lock it twice.
    std::vector<Sink> sinks;
    bool toStderr;
    {
        std::lock_guard lock(s.mutex);
        // Relies on the enum order: with the filter at Warning (1), Info (0) is dropped.
        if (level < s.filter) return;
        toStderr = s.toStderr;
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    LogLine line{level, std::string(text)};
    if (toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    for (auto& sink : sinks)
        sink(line);
}

void Log::SetFilter(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().filter = level;
}

LogLevel Log::Filter() {
    std::lock_guard lock(State().mutex);
    return State().filter;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count upward and are not handed out again after a removal, so an old id does not match a
    // newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Matches the exact lower-case names from LevelName. On failure out keeps its former value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    for (auto level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (text == LevelName(level)) {
            out = level;
            return true;
        }
    return false;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place while registered. It
    // runs on whichever thread logs, hence the lock.
    sink_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

// Returns a copy made under the lock, so the caller can read it while other threads keep logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

// The search is case-sensitive and covers the message text alone, without the level name.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
