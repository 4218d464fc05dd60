// DesktopAnalyticsLog: where the analytics requests of the SDK end on a PC: each is appended as one JSON line
// {"time", "code", "request", "data"} to a file in the data folder (an event or the user properties as their
// JSON object, a token as its text). Nothing leaves the machine. A file past kMaxBytes is moved aside under a
// ".1" name, replacing the previous one, so the log stays bounded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace desktop {

class DesktopAnalyticsLog {
public:
    explicit DesktopAnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}

    void Append(int32_t code, const std::string& message);

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr uintmax_t kMaxBytes = 4 * 1024 * 1024;

private:
    std::filesystem::path file_;
    bool warned_ = false;
};

}  // namespace desktop
