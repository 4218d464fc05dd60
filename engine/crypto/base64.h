// Standard Base64 (RFC 4648 alphabet, with padding).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The decoded bytes, or nothing when the text is not valid Base64. Spaces, tabs and line breaks are ignored;
// the rest must be whole groups of four characters with "=" padding only at the end.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
