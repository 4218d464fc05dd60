/*
 * Keeps named values in a vector searched from the front, so lookups are linear and iteration
 * follows first insertion. Construction goes through Set, and TextOf turns one value into text,
 * passing nested tables to KZUtil for their JSON.
 */
#include "sdk/base/kz_hashtable.h"

#include <algorithm>
#include <cstdio>

#include "sdk/base/kz_util.h"

namespace Kuzo {
namespace {

std::string General(double value, int digits) {
    char buffer[64];
    // %G drops trailing zeros and turns to an exponent for large values: with 7 digits, 0.5 gives
    // "0.5" and 12345678 gives "1.234568E+07".
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
}

}  // namespace

KZHashtable::KZHashtable(std::initializer_list<Entry> entries) {
    // A key repeated in the list keeps its first place but ends with its last value.
    for (const auto& [key, value] : entries)
        Set(key, value);
}

void KZHashtable::Set(const std::string& key, Value value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = std::move(value);
    else
        entries_.emplace_back(key, std::move(value));
}

// The pointer leads into the vector, so a Set that adds a key, or a Remove, can invalidate it.
const KZHashtable::Value* KZHashtable::Find(std::string_view key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

bool KZHashtable::Remove(std::string_view key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

std::string KZHashtable::TextOf(const Value& value) {
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int32_t n) const { return std::to_string(n); }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        std::string operator()(float f) const { return General(f, 7); }
        std::string operator()(double d) const { return General(d, 15); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(const Ptr& table) const {
            return table ? KZUtil::Instance().GetJsonByHashtable(*table) : "{}";
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Kuzo
