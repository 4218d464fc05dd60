/*
 * Finds the keys one object has and another lacks, and merges such keys into an object, both level
 * by level through nested objects. Each function indexes one side by key and walks the other, so
 * no key is searched for by scanning. The result of KeysNotIn has the shape AddKeptKeys takes:
 * unmatched values whole, matched objects cut down to what was lacking.
 */
#include "engine/json/kept_keys.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::json {
namespace {

// The objects' keys, for lookups that stay cheap however many keys they have.
std::unordered_map<std::string_view, const Json*> IndexOf(const Json& object) {
    // The views and pointers borrow from object, which must outlive the index and stay unchanged
    // meanwhile.
    std::unordered_map<std::string_view, const Json*> index;
    index.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it)
        index.emplace(it.key(), &it.value());
    return index;
}

}  // namespace

Json KeysNotIn(const Json& stored, const Json& written) {
    Json kept = Json::object();
    if (!stored.is_object() || !written.is_object()) return kept;
    auto known = IndexOf(written);
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        auto found = known.find(it.key());
        if (found == known.end()) {
            AppendKey(kept, it.key(), it.value());
        } else if (it.value().is_object() && found->second->is_object()) {
            // Stored {"b":{"c":2,"d":3}} against written {"b":{"c":5}} keeps {"b":{"d":3}}; an
            // empty inner result is dropped.
            Json inner = KeysNotIn(it.value(), *found->second);
            if (!inner.empty()) AppendKey(kept, it.key(), std::move(inner));
        }
    }
    return kept;
}

void AddKeptKeys(Json& out, const Json& kept) {
    if (!out.is_object() || !kept.is_object() || kept.empty()) return;
    // Pointers into out stay valid until the first key is added, after the walk.
    std::unordered_map<std::string_view, Json*> own;
    own.reserve(out.size());
    for (auto it = out.begin(); it != out.end(); ++it)
        own.emplace(it.key(), &it.value());
    std::vector<std::pair<std::string, Json>> added;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        auto found = own.find(it.key());
        if (found == own.end())
            added.emplace_back(it.key(), it.value());
        else if (found->second->is_object())
            AddKeptKeys(*found->second, it.value());
    }
    for (auto& [key, value] : added)
        AppendKey(out, std::move(key), std::move(value));
}

}  // namespace engine::json
