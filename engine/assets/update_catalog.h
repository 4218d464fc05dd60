// UpdateCatalog: the content catalog a content server publishes. It lists, per address, the file that holds
// the content (a path relative to the server and to the cache), its type, labels, size and SHA-256:
//
//   {"entries": [{"address": "Assets/ZBundles/Prefabs/Card.prefab", "path": "prefabs/card.prefab",
//                 "type": "prefab", "labels": ["default"], "size": 812, "sha256": "<64 hex digits>",
//                 "properties": {"class": "..."}}]}
//
// Properties (texts, optional) are those of the built-in catalog's entries, such as a sheet's class.
// The server also publishes "catalog.hash": the SHA-256 of the catalog's bytes. A catalog is accepted whole
// or not at all: one entry with an unsafe path, a bad size or hash, or a repeated address refuses it.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UpdateEntry {
    std::string address;
    std::string path;
    std::string type;
    std::vector<std::string> labels;
    int64_t size = 0;
    std::string sha256;  // lower case
    nlohmann::ordered_json properties =
        nlohmann::ordered_json::object();  // as the built-in catalog's (a sheet's "class")

    bool HasLabel(std::string_view label) const;
};

class UpdateCatalog {
public:
    static constexpr int64_t kMaxFileSize = int64_t(1) << 30;
    // The largest catalog text read.
    static constexpr size_t kMaxBytes = 16u << 20;

    // The catalog, or nothing with the reason in error.
    static std::optional<UpdateCatalog> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;

    const std::vector<UpdateEntry>& Entries() const { return entries_; }
    const UpdateEntry* Find(std::string_view address) const;
    // Every address and every label, each once, in catalog order.
    std::vector<std::string> Keys() const;
    // Entries named by any of the keys (addresses or labels), each once, in catalog order.
    std::vector<const UpdateEntry*> Select(const std::vector<std::string>& keys) const;
    std::vector<const UpdateEntry*> WithLabels(const std::vector<std::string>& labels) const;

    // A relative path of plain names joined by "/": no empty, "." or ".." part, no leading "/", no
    // backslash or control character, each name at most 255 bytes.
    static bool IsSafeRelativePath(std::string_view path);
    static bool IsSha256(std::string_view text);

private:
    std::vector<UpdateEntry> entries_;
};

}  // namespace engine
