/*
 * Collects catalog entries in memory in the order they are added, then writes them out as one JSON
 * array.
 */
#include "content/tools/catalog_fragment.h"

#include <filesystem>
#include <fstream>

namespace content {

void CatalogFragment::Add(const std::string& address, const std::string& file, const std::string& type,
                          std::vector<std::string> labels, nlohmann::ordered_json extra) {
    nlohmann::ordered_json e = {{"address", address}, {"file", file}, {"type", type}};
    if (!labels.empty()) e["labels"] = labels;
    // Runs last, so an extra key named like a standard one replaces its value.
    for (auto& [k, v] : extra.items())
        e[k] = v;
    entries_.push_back(std::move(e));
}

bool CatalogFragment::Write(const std::string& path) const {
    // With an error code, a failed directory creation doesn't throw; it shows up as a failed open
    // and a false result.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path);
    out << entries_.dump(1) << "\n";
    return static_cast<bool>(out);
}

}  // namespace content
