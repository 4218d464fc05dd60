// Parsing JSON from outside the program (saved text, content files, server answers) within limits: a text
// larger than its kind allows, or nested deeper than any of our inputs needs, is refused before it can cost
// the stack or the memory. Objects are built in time linear in their number of keys and keep their order;
// a key given twice keeps its first place and its last value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

struct ParseLimits {
    // The deepest nesting of arrays and objects any input of ours needs, with room to spare.
    static constexpr int kDefaultDepth = 256;

    size_t maxBytes = 64u << 20;
    int maxDepth = kDefaultDepth;
};

// Parses the whole text into out. False with the reason in error (the limit passed, or where the text stops
// being JSON); out is then null.
bool Parse(std::string_view text, const ParseLimits& limits, Json& out, std::string& error);
// The same into a value whose objects are sorted by key.
bool Parse(std::string_view text, const ParseLimits& limits, nlohmann::json& out, std::string& error);

// Appends a key that the object does not hold yet, without looking for it (an ordered object's own insert
// looks through every key first).
void AppendKey(Json& object, std::string key, Json value);

}  // namespace engine::json
