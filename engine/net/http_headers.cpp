/*
 * Searches the fields in arrival order with a plain linear scan, and Find carries the matching for
 * the lookups by name.
 */
#include "engine/net/http_headers.h"

namespace engine {

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds A to Z only, so other bytes must match exactly and the locale plays no part.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const auto& [key, value] : fields_)
        if (NamesEqual(key, name)) return &value;
    return nullptr;
}

std::string HttpHeaders::Get(std::string_view name) const {
    const std::string* value = Find(name);
    return value ? *value : std::string();
}

}  // namespace engine
