// Digests of byte strings: MD5 as upper-case hex (names derived from account texts), SHA-256 as lower-case
// hex (content files checked against their catalog).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 32 upper-case hex digits, two per byte in digest order, of the bytes of text (UTF-8 for texts).
std::string Md5Hex(std::string_view text);
// 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);
// Of a file's bytes, read in chunks; nothing when it cannot be read.
std::optional<std::string> Sha256FileHex(const std::filesystem::path& file);

}  // namespace engine
