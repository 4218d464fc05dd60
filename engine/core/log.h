// Engine log: levels, a level filter, sinks (stderr by default, a capture for tests), and the exception
// boundary through which every call from the engine into game code passes.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below the filter are dropped before any sink sees them. Warnings and above by default.
    static void SetFilter(LogLevel level);
    static LogLevel Filter();
    static bool Passes(LogLevel level) { return level >= Filter(); }

    // Sinks receive every line that passes the filter; the stderr sink is on unless turned off.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetStderr(bool on);

    static const char* LevelName(LogLevel level);
    static bool ParseLevel(std::string_view text, LogLevel& out);
};

// Records every line that passes the filter while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    int sink_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// The exception boundary: runs fn, and when it throws, logs an error naming the context and returns false.
// The context is a text, or a function giving it (built only when something failed).
template <class Context, class F>
bool Guard(Context&& context, F&& fn) {
    auto name = [&]() -> std::string {
        if constexpr (std::is_invocable_v<Context>)
            return context();
        else
            return std::string(context);
    };
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(name() + ": " + e.what());
    } catch (...) {
        Log::Error(name() + ": unknown exception");
    }
    return false;
}

}  // namespace engine
