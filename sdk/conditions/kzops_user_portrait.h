// KZOPSUserPortrait: the names under which conditions read what the SDK knows of the user ("playTimes",
// "user_campaign", "current_week", ...) and under which trend rules set some of it. Each name maps to a field
// of the user statistics, a value of the personas, a host answer or the settings store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/base/kz_singleton.h"

namespace Kuzo {

class KZOPSUserPortrait : public KZSingleton<KZOPSUserPortrait> {
public:
    // 0 for an empty name. A name of no other kind reads the settings-store integer under the name, else
    // the one under "OPSUserProperty_" + name, when above 0.
    int32_t GetUserPortraitByInt(std::string_view name);
    // 0 for a name that is not a decimal name.
    float GetUserPortraitByFloat(std::string_view name);
    // None for a name that is not a text name. An empty attribution text is asked of the host again.
    std::optional<std::string> GetUserPortraitByStr(std::string_view name);
    // What a condition compares for the name: the decimal value, or the whole-number one when that is 0; and
    // the text value.
    void Subject(std::string_view name, double& number, std::optional<std::string>& text);
    // Writes the value as the name's kind reads it; any key also extends a persona tag of its name and a
    // resource stock stored under "res_" + key.
    void SetUserPortrait(std::string_view key, const std::string& value);
};

}  // namespace Kuzo
