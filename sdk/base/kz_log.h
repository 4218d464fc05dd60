// KZLog: the SDK's one logger. Every line has the shape "Nubis-Core-" + tag + " : " + text, and is written
// only while the host's log switch (request 792) answers "true"; the host is asked again for every line.
#pragma once

#include <string_view>

namespace Kuzo {

class KZLog {
public:
    KZLog() = delete;

    static void Log(std::string_view tag, std::string_view text);
    static void LogWarning(std::string_view tag, std::string_view text);
    static void LogError(std::string_view tag, std::string_view text);
    static void Log_Push(std::string_view text);
    static void Log_Warning(std::string_view text);
    static void Log_Error(std::string_view text);

    static bool IsOutput();

    static constexpr int kLogSwitchRequest = 792;
};

}  // namespace Kuzo
