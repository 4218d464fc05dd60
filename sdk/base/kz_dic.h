// KZDic: a table of texts by text that keeps the order its pairs were read in (config-text tables, weights).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kuzo {

class KZDic {
public:
    using Pair = std::pair<std::string, std::string>;

    KZDic() = default;
    KZDic(std::initializer_list<Pair> pairs) : pairs_(pairs) {}

    // False, changing nothing, when the key is present already.
    bool Add(std::string key, std::string value) {
        if (Find(key)) return false;
        pairs_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    const std::string* Find(std::string_view key) const {
        for (const auto& pair : pairs_)
            if (pair.first == key) return &pair.second;
        return nullptr;
    }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    // The value, or "" when the key is absent.
    std::string Get(std::string_view key) const {
        const std::string* value = Find(key);
        return value ? *value : std::string();
    }

    size_t Count() const { return pairs_.size(); }
    bool Empty() const { return pairs_.empty(); }
    std::vector<Pair>::const_iterator begin() const { return pairs_.begin(); }
    std::vector<Pair>::const_iterator end() const { return pairs_.end(); }
    bool operator==(const KZDic& other) const = default;

private:
    std::vector<Pair> pairs_;
};

}  // namespace Kuzo
