// DesktopNotifications: the local notifications the game schedules, recorded in a JSON file of the data
// folder by notification ID (the schedule request as it came) and listed in the log. Nothing is shown.
#pragma once

#include <filesystem>
#include <string>

#include "engine/json/record.h"

namespace desktop {

class DesktopNotifications {
public:
    explicit DesktopNotifications(std::filesystem::path file) : file_(std::move(file)) {}

    // A schedule request {"noticeId", "title", "body", "triggerOffset", "fireDate", "repeats"}; one without
    // a notification ID is refused (logged).
    void Add(const std::string& request);
    void Cancel(const std::string& noticeId);
    // The recorded schedules by notification ID.
    const engine::json::Json& Scheduled();

    static constexpr const char* kFileName = "notifications.json";

private:
    std::filesystem::path file_;
    engine::json::Json scheduled_;
    bool loaded_ = false;
};

}  // namespace desktop
