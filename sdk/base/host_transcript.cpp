/*
 * Masks personal values in host messages and shortens them for logs, masking first so that the
 * parse sees the whole text.
 */
#include "sdk/base/host_transcript.h"

#include "engine/json/record.h"

namespace Kuzo {

std::string RedactHostMessage(std::string_view message) {
    if (message.find("username") == message.npos && message.find("idCardNumber") == message.npos)
        return std::string(message);
    auto json = engine::json::Json::parse(message, nullptr, false);
    // Malformed text parses to a discarded value, not an exception, and ends here too.
    if (!json.is_object()) return "(a message with personal data, not shown)";
    for (const char* key : {"username", "idCardNumber"})
        if (json.contains(key)) json[key] = "***";
    return json.dump(-1, ' ', false, engine::json::Json::error_handler_t::replace);
}

std::string HostMessageForLog(std::string_view message, size_t limit) {
    std::string text = RedactHostMessage(message);
    if (text.size() <= limit) return text;
    size_t cut = limit;
    // Bytes of the form 10xxxxxx continue a character, so step back to its first byte.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

}  // namespace Kuzo
