// KZHashtable: the SDK's table of named values for the JSON texts it sends (requests, analytics events). A
// value is a text, a number, a boolean or a nested table; entries keep the order they were first set in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Kuzo {

class KZHashtable {
public:
    using Ptr = std::shared_ptr<KZHashtable>;
    using Value = std::variant<std::string, int32_t, int64_t, float, double, bool, Ptr>;
    using Entry = std::pair<std::string, Value>;

    KZHashtable() = default;
    KZHashtable(std::initializer_list<Entry> entries);

    // A key already present keeps its place and takes the new value.
    void Set(const std::string& key, Value value);
    void Set(const std::string& key, const char* text) { Set(key, Value(std::string(text))); }
    const Value* Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);
    void Clear() { entries_.clear(); }

    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // The value's standard text form: whole numbers in plain decimal, single precision in the shortest form
    // of at most 7 significant digits, double precision of at most 15, booleans "True" and "False", texts
    // unchanged; a nested table gives its JSON text.
    static std::string TextOf(const Value& value);

private:
    std::vector<Entry> entries_;
};

}  // namespace Kuzo
