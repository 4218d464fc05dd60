/*
 * Loads the file into memory at the first Get or Set and works on that copy afterwards; Set
 * changes the copy, then rewrites the whole file.
 */
#include "desktop/desktop_cloud_save.h"

#include "desktop/json_file.h"

namespace desktop {

engine::json::Json& DesktopCloudSave::Entries() {
    if (!loaded_) {
        entries_ = LoadJsonObject(file_);
        loaded_ = true;
    }
    return entries_;
}

std::string DesktopCloudSave::Get(const std::string& key) {
    auto& entries = Entries();
    auto it = entries.find(key);
    if (it == entries.end()) return "";
    return it->is_string() ? it->get<std::string>()
                           : it->dump(-1, ' ', false, engine::json::Json::error_handler_t::replace);
}

bool DesktopCloudSave::Set(const std::string& key, const engine::json::Json& value) {
    Entries()[key] = value;
    // After a failed write the new value stays in memory, and Get still returns it.
    return SaveJsonObject(file_, entries_);
}

}  // namespace desktop
