// CatalogFragment: the catalog entries one tool produced, written beside its work and merged into the asset
// folder's catalog.json by the catalog builder.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

class CatalogFragment {
public:
    void Add(const std::string& address, const std::string& file, const std::string& type,
             std::vector<std::string> labels = {},
             nlohmann::ordered_json extra = nlohmann::ordered_json::object());
    bool Write(const std::string& path) const;

private:
    nlohmann::ordered_json entries_ = nlohmann::ordered_json::array();
};

}  // namespace content
