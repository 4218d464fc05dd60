// KZTable: a table by text key that keeps the order its pairs were added in (config-text tables, weights,
// the user record's show counts and pending orders). KZDic is the table of texts.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kuzo {

template <class V>
class KZTable {
public:
    using Pair = std::pair<std::string, V>;

    KZTable() = default;
    KZTable(std::initializer_list<Pair> pairs) : pairs_(pairs) {}

    // False, changing nothing, when the key is present already.
    bool Add(std::string key, V value) {
        if (Find(key)) return false;
        pairs_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // A present key keeps its place and takes the value.
    void Set(const std::string& key, V value) {
        if (V* held = Find(key))
            *held = std::move(value);
        else
            pairs_.emplace_back(key, std::move(value));
    }
    bool Remove(std::string_view key) {
        auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.first == key; });
        if (it == pairs_.end()) return false;
        pairs_.erase(it);
        return true;
    }
    void Clear() { pairs_.clear(); }
    const V* Find(std::string_view key) const {
        for (const auto& pair : pairs_)
            if (pair.first == key) return &pair.second;
        return nullptr;
    }
    V* Find(std::string_view key) { return const_cast<V*>(static_cast<const KZTable&>(*this).Find(key)); }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    // The value, or the default value when the key is absent.
    V Get(std::string_view key) const {
        const V* value = Find(key);
        return value ? *value : V{};
    }

    size_t Count() const { return pairs_.size(); }
    bool Empty() const { return pairs_.empty(); }
    typename std::vector<Pair>::const_iterator begin() const { return pairs_.begin(); }
    typename std::vector<Pair>::const_iterator end() const { return pairs_.end(); }
    bool operator==(const KZTable& other) const = default;

private:
    std::vector<Pair> pairs_;
};

using KZDic = KZTable<std::string>;

}  // namespace Kuzo
