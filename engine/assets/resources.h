// Resources: the text files built into the program and read by path, not by address: "config/ABLevel" is the
// file resources/config/ABLevel (with the extension .txt, .json or .bytes, or none) in the asset folder.
// Paths are relative and stay inside that folder; anything else is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The whole text of the resource; none when it does not exist or the path is refused.
    static std::optional<std::string> LoadText(std::string_view path);
    // A path of plain names joined by "/": no empty, "." or ".." part, no backslash, not absolute.
    static bool IsSafePath(std::string_view path);
};

}  // namespace engine
