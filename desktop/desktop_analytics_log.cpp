/*
 * Turns an analytics request into a line of JSON and appends it, opening the file anew for the
 * call after its size has been checked.
 */
#include "desktop/desktop_analytics_log.h"

#include <fstream>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/json/record.h"
#include "sdk/facade/kz_code.h"

namespace desktop {

void DesktopAnalyticsLog::Append(int32_t code, const std::string& message) {
    using engine::json::Json;
    const auto* request = Kuzo::KZCode::FindRequest(code);
    Json line = Json::object();
    line["time"] = engine::Clock::Current().Now().ToString();
    line["code"] = code;
    line["request"] = request ? std::string(request->operation) : std::string();
    // Parsing does not throw here: a plain token gives a discarded value, and a bare 42 a number.
    // Neither is an object, so both are stored as text.
    Json data = Json::parse(message, nullptr, false);
    line["data"] = data.is_object() ? std::move(data) : Json(message);

    std::error_code error;
    // For a missing file file_size returns the largest value and sets error, so error must be
    // tested too.
    if (std::filesystem::file_size(file_, error) > kMaxBytes && !error) {
        std::filesystem::rename(file_, file_.string() + ".1", error);
        if (error) std::filesystem::remove(file_, error);
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!out && !warned_) {
        warned_ = true;
        engine::Log::Warning("Desktop host: the analytics log " + file_.string() + " cannot be written");
    }
}

}  // namespace desktop
