/*
 * Turns JSON text into a value, checking its size before parsing and its depth during it. Both
 * Parse overloads go through ParseInto, which hands the parser's events to a Builder. Each value
 * is put straight into its place in the tree, and a stack of open containers tells where the next
 * one goes. The result reaches the caller's variable only after the whole text is accepted.
 */
#include "engine/json/parse.h"

#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::json {
namespace {

using Object = Json::object_t;
using Entries = Object::Container;

// Objects up to this many keys find a repeated key by looking through them; larger ones keep an index.
constexpr size_t kIndexFrom = 16;

// Builds the value from the parser's events, one open container per level, so nothing recurses.
template <class J>
class Builder {
public:
    Builder(J& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(typename J::number_integer_t v) { return Put(v); }
    bool number_unsigned(typename J::number_unsigned_t v) { return Put(v); }
    bool number_float(typename J::number_float_t v, const typename J::string_t&) { return Put(v); }
    bool string(typename J::string_t& v) { return Put(std::move(v)); }
    bool binary(typename J::binary_t& v) { return Put(J::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(J::object()); }
    bool start_array(std::size_t) { return Open(J::array()); }
    bool key(typename J::string_t& k) {
        // Held until the value arrives. A nested object has a level of its own, so its keys do not
        // overwrite this one.
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Returning false stops the parser; ParseInto then reports the text kept here.
        error_ = e.what();
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    // The value pointer leads into the tree under root_. The key matters only while the container
    // is an object, and the index stays empty until PlaceInOrder needs it.
    struct Level {
        J* value;
        std::string key;
        std::unordered_map<std::string, size_t> index;
    };

    // Where a finished value goes: the root, the end of the open array, or the open object's key.
    J* Place(J&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Level& top = open_.back();
        if (top.value->is_array()) {
            auto& array = top.value->template get_ref<typename J::array_t&>();
            array.push_back(std::move(v));
            return &array.back();
        }
        if constexpr (std::is_same_v<J, Json>) {
            return PlaceInOrder(top, std::move(v));
        } else {
            // A sorted object: its own insert is already cheap.
            auto& slot = top.value->template get_ref<typename J::object_t&>()[std::move(top.key)];
            slot = std::move(v);
            return &slot;
        }
    }

    Json* PlaceInOrder(Level& top, Json&& v) {
        // Works on the vector beneath the ordered map, because the map's own insert would search
        // every key.
        auto& entries = static_cast<Entries&>(top.value->template get_ref<Object&>());
        if (entries.size() < kIndexFrom) {
            for (auto& [k, old] : entries)
                if (k == top.key) return &(old = std::move(v));
        } else {
            // Built once, when a further key finds 16 entries: they get positions 0 to 15, and a
            // new 17th key gets 16. Positions are kept rather than pointers because the vector may
            // move its entries as it grows.
            if (top.index.empty())
                for (size_t i = 0; i < entries.size(); ++i)
                    top.index.emplace(entries[i].first, i);
            auto [it, fresh] = top.index.emplace(top.key, entries.size());
            if (!fresh) return &(entries[it->second].second = std::move(v));
        }
        entries.emplace_back(std::move(top.key), std::move(v));
        return &entries.back().second;
    }

    bool Put(J&& v) {
        Place(std::move(v));
        return true;
    }

    bool Open(J&& container) {
        // With maxDepth 1, [1] is accepted and [[1]] is refused, since one level is already open
        // when the second starts.
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            error_ = "the text is nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        // The container is not touched again until this level closes, so the place stays valid.
        J* place = Place(std::move(container));
        open_.push_back({place, {}, {}});
        return true;
    }

    bool Close() {
        // The container already sits in its parent, so closing drops only the level's key and
        // index.
        open_.pop_back();
        return true;
    }

    J& root_;
    int maxDepth_;
    std::vector<Level> open_;
    std::string error_;
};

template <class J>
bool ParseInto(std::string_view text, const ParseLimits& limits, J& out, std::string& error) {
    // Cleared first, so that each failure below leaves out null even if it held a value before.
    out = nullptr;
    if (text.size() > limits.maxBytes) {
        error = "the text is larger than " + std::to_string(limits.maxBytes) + " bytes (it has " +
                std::to_string(text.size()) + ")";
        return false;
    }
    J value;
    Builder<J> builder(value, limits.maxDepth);
    bool ok = false;
    try {
        // The true makes text after the first value an error, so "1 2" is refused; the false makes
        // comments an error.
        ok = J::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true,
                          false);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!ok) {
        error = builder.Error().empty() ? "the text is not JSON" : builder.Error();
        return false;
    }
    out = std::move(value);
    return true;
}

}  // namespace

bool Parse(std::string_view text, const ParseLimits& limits, Json& out, std::string& error) {
    return ParseInto(text, limits, out, error);
}

bool Parse(std::string_view text, const ParseLimits& limits, nlohmann::json& out, std::string& error) {
    return ParseInto(text, limits, out, error);
}

void AppendKey(Json& object, std::string key, Json value) {
    // A null becomes an empty object; any other non-object makes get_ref throw. Nothing is checked
    // here, so a key already present would be stored twice.
    if (object.is_null()) object = Json::object();
    static_cast<Entries&>(object.get_ref<Object&>()).emplace_back(std::move(key), std::move(value));
}

}  // namespace engine::json
