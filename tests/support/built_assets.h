// The asset folder the build writes beside the program, for tests that load the game's real content.
#pragma once

#include <filesystem>

namespace testing_support {

inline std::filesystem::path BuiltAssets() {
    return std::filesystem::path(SOLITAIRE_BINARY).parent_path() / "assets";
}

}  // namespace testing_support
