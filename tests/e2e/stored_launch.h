// What the store of a program run remembers of its launches: the completed-launch count of this version and
// the saved archive.
#pragma once

#include <filesystem>

#include "engine/json/record.h"

namespace testing_support {

struct StoredLaunch {
    int launches = 0;
    engine::json::Json archive;  // discarded (not an object) when there is none or it does not parse
};

StoredLaunch ReadStoredLaunch(const std::filesystem::path& dataDir);

}  // namespace testing_support
