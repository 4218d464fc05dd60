// Reading a whole file of the content or the content cache: only a regular file is opened (a FIFO or a
// device named there would block or never end), and only up to a size the caller allows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The default cap for one asset file.
inline constexpr uint64_t kMaxAssetFileBytes = 256ull << 20;

// The file's bytes in out. False with the reason in error when the file is missing, unreadable, not a
// regular file, or larger than maxBytes; what names the file in that reason.
bool ReadRegularFile(const std::filesystem::path& path, uint64_t maxBytes, const std::string& what,
                     std::string& out, std::string& error);

}  // namespace engine
