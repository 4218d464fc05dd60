#include "sdk/base/kz_log.h"

#include <string>

#include "engine/core/log.h"
#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {
namespace {

std::string Line(std::string_view tag, std::string_view text) {
    std::string line = "Nubis-Core-";
    line += tag;
    line += " : ";
    line += text;
    return line;
}

}  // namespace

bool KZLog::IsOutput() {
    return KuzoSDK::Invoke(kLogSwitchRequest, "") == "true";
}

void KZLog::Log(std::string_view tag, std::string_view text) {
    if (IsOutput()) engine::Log::Info(Line(tag, text));
}

void KZLog::LogWarning(std::string_view tag, std::string_view text) {
    if (IsOutput()) engine::Log::Warning(Line(tag, text));
}

void KZLog::LogError(std::string_view tag, std::string_view text) {
    if (IsOutput()) engine::Log::Error(Line(tag, text));
}

void KZLog::Log_Push(std::string_view text) {
    Log("Push", text);
}

void KZLog::Log_Warning(std::string_view text) {
    LogWarning("Warning", text);
}

void KZLog::Log_Error(std::string_view text) {
    LogError("Error", text);
}

}  // namespace Kuzo
