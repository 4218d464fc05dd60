// CloudSaveItem: one cloud entry as request 2305 carries it, {"KEY": key, "VALUE": value}.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/record.h"

namespace Kuzo {

struct CloudSaveItem {
    std::string KEY;
    std::string VALUE;         // a text as it is, any other value as its JSON text
    engine::json::Json value;  // the value as it came

    // None for a text that is not such an object or whose key is empty.
    static std::optional<CloudSaveItem> Read(std::string_view message);
};

}  // namespace Kuzo
