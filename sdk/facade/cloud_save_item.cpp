/*
 * Parses one cloud entry without throwing: malformed JSON, a KEY that is missing, empty or not a
 * text, or a missing VALUE gives an empty optional.
 */
#include "sdk/facade/cloud_save_item.h"

namespace Kuzo {

std::optional<CloudSaveItem> CloudSaveItem::Read(std::string_view message) {
    auto json = engine::json::Json::parse(message, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto key = json.find("KEY");
    auto value = json.find("VALUE");
    if (key == json.end() || !key->is_string() || key->get<std::string>().empty() || value == json.end())
        return std::nullopt;
    CloudSaveItem item;
    item.KEY = key->get<std::string>();
    // The number 5 becomes the text 5, and a JSON null counts as present.
    item.VALUE = value->is_string()
                     ? value->get<std::string>()
                     : value->dump(-1, ' ', false, engine::json::Json::error_handler_t::replace);
    item.value = *value;
    return item;
}

}  // namespace Kuzo
