// KZLog: the SDK's one logger. Every line has the shape "Nubis-Core-" + tag + " : " + text. On a host
// platform a line is written only while the host's log switch (request 792) answers exactly "true", asked
// again for every line; in editor emulation the switches below decide.
#pragma once

#include <string_view>

namespace Kuzo {

enum class ELogStatus { DefualtLog = 0, EventLog = 1 };

class KZLog {
public:
    KZLog() = delete;

    static inline bool m_IsDebug = true;
    static inline bool m_IsTest = true;
    static inline bool m_IsOpenEventList = true;
    static inline ELogStatus m_LogStatus = ELogStatus::DefualtLog;

    // The level and the second text are not read.
    static void Log(std::string_view tag, std::string_view text, int level = 0);
    static void Log(std::string_view tag, std::string_view text, std::string_view second);
    static void LogWarning(std::string_view tag, std::string_view text);
    static void LogError(std::string_view tag, std::string_view text);

    static void Log_Strategy(std::string_view text, int level = 0);
    static void Log_Strategy(std::string_view text, std::string_view second);
    // Written only while m_IsTest holds.
    static void Log_Strategy_Test(std::string_view text);
    static void Log_Event(std::string_view text);
    static void Log_Antiaddiction(std::string_view text);
    static void Log_Push(std::string_view text, int level = 0);
    static void Log_Time(std::string_view text, int level = 0);
    static void Log_Warning(std::string_view text);
    static void Log_Error(std::string_view text);

    static bool IsOutput();
};

}  // namespace Kuzo
