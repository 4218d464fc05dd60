/*
 * Keeps the schedule requests in one JSON object, loaded from the file on first use. Add and
 * Cancel change that object and then write the whole of it back.
 */
#include "desktop/desktop_notifications.h"

#include "desktop/json_file.h"
#include "engine/core/log.h"

namespace desktop {

const engine::json::Json& DesktopNotifications::Scheduled() {
    if (!loaded_) {
        scheduled_ = LoadJsonObject(file_);
        loaded_ = true;
    }
    return scheduled_;
}

void DesktopNotifications::Add(const std::string& request) {
    auto json = engine::json::Json::parse(request, nullptr, false);
    const engine::json::Json* id =
        json.is_object() && json.contains("noticeId") ? &json["noticeId"] : nullptr;
    if (!id || !(id->is_string() || id->is_number_integer())) {
        engine::Log::Warning("Desktop host: a notification without an ID is not recorded");
        return;
    }
    // A number and its text share a key: 7 and "7" both become "7". A second request with the same
    // ID replaces the first.
    std::string key = id->is_string() ? id->get<std::string>() : id->dump();
    // Called for its loading. Without it the save below would overwrite earlier records with this
    // one alone.
    Scheduled();
    scheduled_[key] = json;
    auto text = [&](const char* field) {
        return json.contains(field)
                   ? json[field].dump(-1, ' ', false, engine::json::Json::error_handler_t::replace)
                   : std::string("none");
    };
    engine::Log::Info("Desktop host: notification " + key + " " + text("title") + " recorded, due in " +
                      text("fireDate") + " s, repeats " + text("repeats"));
    SaveJsonObject(file_, scheduled_);
}

void DesktopNotifications::Cancel(const std::string& noticeId) {
    Scheduled();
    // An unknown ID changes nothing, so the file is not rewritten.
    if (scheduled_.erase(noticeId) == 0) return;
    engine::Log::Info("Desktop host: notification " + noticeId + " cancelled");
    SaveJsonObject(file_, scheduled_);
}

}  // namespace desktop
