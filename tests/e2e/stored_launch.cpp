/*
 * Reads a finished run's settings.db through the engine's own store, so tests can compare launch
 * counts and archive between runs.
 */
#include "tests/e2e/stored_launch.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device/device.h"
#include "engine/store/settings_store.h"
#include "framework/archive/z_archive_module.h"

namespace testing_support {

StoredLaunch ReadStoredLaunch(const std::filesystem::path& dataDir) {
    engine::SettingsStore store;
    EXPECT_TRUE(store.Open(dataDir / "settings.db"));
    StoredLaunch stored;
    // The key begins with the app version, so another version's launches are not counted.
    stored.launches =
        store.GetInt(std::string(engine::Device::kAppVersion) + "CurrentVersionCompleteLaunchTime", 0);
    stored.archive =
        engine::json::Json::parse(store.GetString(Zanvo::ZArchiveModule::kArchiveKey, "{}"), nullptr, false);
    return stored;
}

}  // namespace testing_support
