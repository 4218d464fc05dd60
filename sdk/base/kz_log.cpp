/*
 * Logging calls that get through end in Write, which asks IsOutput first and only then joins the
 * line and hands it to the engine's log at the level the method stands for. The named variants
 * just fix the tag, so the filter and the line's layout are settled in one place.
 */
#include "sdk/base/kz_log.h"

#include <string>

#include "engine/core/log.h"
#include "sdk/base/kz_util.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"

namespace Kuzo {
namespace {

void Write(engine::LogLevel level, std::string_view tag, std::string_view text) {
    if (!KZLog::IsOutput()) return;
    std::string line = "Nubis-Core-";
    line += tag;
    line += " : ";
    line += text;
    engine::Log::Write(level, line);
}

}  // namespace

bool KZLog::IsOutput() {
    if (!KZUtil::IsEditor()) return KuzoSDK::Invoke(KZCode::kGameDebug, "") == "true";
    // The status counts only while the event list is closed: with m_IsOpenEventList false and
    // m_LogStatus at EventLog, output stops for every tag, not just "Event".
    return m_IsDebug && (m_IsOpenEventList || m_LogStatus != ELogStatus::EventLog);
}

void KZLog::Log(std::string_view tag, std::string_view text, int) {
    Write(engine::LogLevel::Info, tag, text);
}

void KZLog::Log(std::string_view tag, std::string_view text, std::string_view) {
    Write(engine::LogLevel::Info, tag, text);
}

void KZLog::LogWarning(std::string_view tag, std::string_view text) {
    Write(engine::LogLevel::Warning, tag, text);
}

void KZLog::LogError(std::string_view tag, std::string_view text) {
    Write(engine::LogLevel::Error, tag, text);
}

void KZLog::Log_Strategy(std::string_view text, int) {
    // Two arguments select the overload with the int default, since the one taking a second text
    // has no default.
    Log("Strategy", text);
}

void KZLog::Log_Strategy(std::string_view text, std::string_view) {
    Log("Strategy", text);
}

void KZLog::Log_Strategy_Test(std::string_view text) {
    if (m_IsTest) Log("Strategy", text);
}

void KZLog::Log_Event(std::string_view text) {
    Log("Event", text);
}

void KZLog::Log_Antiaddiction(std::string_view text) {
    Log("Antiaddiction", text);
}

void KZLog::Log_Push(std::string_view text, int) {
    Log("Push", text);
}

void KZLog::Log_Time(std::string_view text, int) {
    Log("Time", text);
}

void KZLog::Log_Warning(std::string_view text) {
    LogWarning("Warning", text);
}

void KZLog::Log_Error(std::string_view text) {
    LogError("Error", text);
}

}  // namespace Kuzo
