// DesktopCloudSave: the host's cloud save on a desktop, a JSON file in the data folder that maps each key to
// its value. Keys are only names inside the file, never paths. A value keeps its JSON kind: an object stays
// an object, a number a number, a text a text.
#pragma once

#include <filesystem>
#include <string>

#include "engine/json/record.h"

namespace desktop {

class DesktopCloudSave {
public:
    explicit DesktopCloudSave(std::filesystem::path file) : file_(std::move(file)) {}

    // The stored text: a text value as it is, any other value as JSON; "" when the key is absent.
    std::string Get(const std::string& key);
    // Stores the value and writes the file; false (logged) when it could not be written.
    bool Set(const std::string& key, const engine::json::Json& value);
    const std::filesystem::path& File() const { return file_; }

    static constexpr const char* kFileName = "cloud_save.json";

private:
    engine::json::Json& Entries();

    std::filesystem::path file_;
    engine::json::Json entries_;
    bool loaded_ = false;
};

}  // namespace desktop
