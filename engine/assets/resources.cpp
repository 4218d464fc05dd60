/*
 * Turns a resource path into the bytes of a file under "resources" in the content folder. LoadText
 * has IsSafePath check the path before touching the disk, and takes the folder from the asset
 * loader, or the default one when no app exists. A refused path or a failed opening is logged,
 * while a missing resource just gives none.
 */
#include "engine/assets/resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/app.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/log.h"

namespace engine {

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != path.npos || path.find('\0') != path.npos)
        return false;
    size_t at = 0;
    // The bound includes size() so that a trailing slash is caught: "a/" gets a second pass at 2,
    // which finds an empty part.
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == path.npos) end = path.size();
        std::string_view part = path.substr(at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Warning("Resource path refused: " + std::string(path));
        return std::nullopt;
    }
    std::filesystem::path folder =
        App::Current() ? AssetLoader::Get().ContentFolder() : AssetLoader::DefaultContentFolder();
    // The first match wins: a.txt hides a.json.
    for (const char* extension : {".txt", ".json", ".bytes", ""}) {
        std::filesystem::path file = folder / "resources" / (std::string(path) + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Warning("Resource " + std::string(path) + " could not be read");
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return std::nullopt;
}

}  // namespace engine
