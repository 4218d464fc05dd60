// A JSON object kept in a file of the data folder: read whole, written whole through a temporary file and a
// rename, so that a kill at any moment leaves the old or the new file. A file that does not parse is set
// aside under a ".broken" name and an empty object takes its place.
#pragma once

#include <filesystem>

#include "engine/json/record.h"

namespace desktop {

engine::json::Json LoadJsonObject(const std::filesystem::path& file);
// False (logged) when the file could not be written.
bool SaveJsonObject(const std::filesystem::path& file, const engine::json::Json& object);

}  // namespace desktop
