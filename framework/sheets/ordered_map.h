// OrderedMap: a hash map that walks its entries in insertion order, for registries whose look-ups by a base
// type take the first match in the order things were registered.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zanvo {

template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    bool Contains(const Key& key) const { return index_.count(key) != 0; }
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const Value* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // Adds key with value unless it is there; either way the stored value.
    Value& Emplace(const Key& key, Value value = {}) {
        auto [it, added] = index_.emplace(key, entries_.size());
        if (added) entries_.emplace_back(key, std::move(value));
        return entries_[it->second].second;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<Key, size_t> index_;
};

}  // namespace Zanvo
