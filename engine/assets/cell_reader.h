// CellReader: typed values from the JSON of config sheets and templates. Strict: a value of the wrong type,
// a number out of range or an unknown key of a record is an error naming where it is.
//   bool, integers and enumerations (whole numbers), float, double, text;
//   Vector2 / Vector3 / Vector4 as [x, y(, z(, w))]; Color as [r, g, b(, a)] of 0..1; Color32 as bytes;
//   lists as arrays; records (ENGINE_RECORD) as objects, such as the list wrappers {"list": [...]}.
// Encode writes a value back in the same form (enumerations as their numbers), so a field can be read.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/json/record.h"

namespace engine {

// Decode and Encode pick a branch by type at compile time and call themselves for list items,
// shared objects and record fields. path grows on the way down, so an error names the spot, such
// as "list[2].cost: expected a number, found true". Supporting a new type takes a branch in both.
class CellReader {
public:
    template <class T>
    static bool Decode(const json::Json& j, T& value, const std::string& path, std::string& error);
    template <class T>
    static json::Json Encode(const T& value);

    // The declared field names of a record, base fields first.
    template <class T>
    static std::vector<std::string> FieldNames() {
        // The names come from visiting a default-made T whose values are ignored, so a record must
        // be default constructible.
        std::vector<std::string> names;
        NameVisitor v{names};
        T probe{};
        T::EngineVisitFields(probe, v);
        return names;
    }

private:
    struct NameVisitor {
        std::vector<std::string>& names;
        template <class F>
        void operator()(const char* name, F&) {
            names.emplace_back(name);
        }
    };
    struct EncodeVisitor {
        json::Json& out;
        template <class F>
        void operator()(const char* name, F& field) {
            out[name] = Encode(field);
        }
    };
    // Reads the fields a record declares. A key missing from the JSON leaves its field as it was,
    // which is how defaults survive. Once a field fails, the others are passed over, so error
    // keeps the first reason. It holds references to Decode's arguments and must not outlive that
    // call.
    struct FieldVisitor {
        const json::Json& in;
        const std::string& path;
        std::string& error;
        bool ok = true;
        template <class F>
        void operator()(const char* name, F& field) {
            if (!ok) return;
            auto it = in.find(name);
            if (it == in.end()) return;
            ok = Decode(*it, field, path.empty() ? std::string(name) : path + "." + name, error);
        }
    };

    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsShared : std::false_type {};
    template <class T>
    struct IsShared<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    static constexpr bool kIsRecord = requires {
        typename T::EngineIsRecord;
    };

    // The result is false in every case, so callers can fail in one return statement.
    static bool Fail(const std::string& path, const std::string& expected, const json::Json& j,
                     std::string& error) {
        error = (path.empty() ? std::string("the value") : path) + ": expected " + expected + ", found " +
                j.dump();
        return false;
    }

    template <class Int>
    static bool DecodeInt(const json::Json& j, Int& value, const std::string& path, std::string& error) {
        using L = std::numeric_limits<Int>;
        if (j.is_number_integer()) {
            // Unsigned numbers are read as uint64_t, since those above the int64_t maximum would
            // not survive the signed type. For a uint8_t, 300 is more than 255 and falls through
            // to Fail.
            if (j.is_number_unsigned()) {
                auto v = j.get<uint64_t>();
                if (v <= static_cast<uint64_t>(L::max())) return value = static_cast<Int>(v), true;
            } else {
                auto v = j.get<int64_t>();
                // For an unsigned Int the minimum is 0, so -1 fails here. v < 0 is tested before
                // the cast to uint64_t, which would make a negative number huge and refuse a valid
                // -1 for an int.
                if (v >= static_cast<int64_t>(L::min()) &&
                    (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(L::max())))
                    return value = static_cast<Int>(v), true;
            }
        } else if (j.is_number_float()) {
            // A number written as 3.0 is taken as 3, while 3.5 fails because floor changes it.
            double d = j.get<double>();
            if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(L::min()) &&
                d <= static_cast<double>(L::max()))
                return value = static_cast<Int>(d), true;
        }
        return Fail(path, "a whole number that fits", j, error);
    }

    // Writes the numbers one after another from out on, so callers pass the first of at least
    // maxCount floats laid side by side. Items read before a bad one have already been written
    // when it fails.
    static bool DecodeFloats(const json::Json& j, float* out, size_t minCount, size_t maxCount,
                             const std::string& path, std::string& error) {
        if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
            return Fail(path,
                        "a list of " + std::to_string(minCount) + "-" + std::to_string(maxCount) + " numbers",
                        j, error);
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return Fail(path, "numbers", j, error);
            out[i] = static_cast<float>(j[i].get<double>());
        }
        return true;
    }
};

template <class T>
bool CellReader::Decode(const json::Json& j, T& value, const std::string& path, std::string& error) {
    // bool counts as integral too, so its branch has to come before the integral one, which would
    // ask for a whole number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Fail(path, "true or false", j, error);
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // The number has to fit the underlying type; whether it is a declared enumerator is not
        // checked.
        std::underlying_type_t<T> raw{};
        if (!DecodeInt(j, raw, path, error)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return DecodeInt(j, value, path, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return Fail(path, "a number", j, error);
        value = static_cast<T>(j.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Fail(path, "a text", j, error);
        value = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return DecodeFloats(j, &value.x, 2, 2, path, error);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return DecodeFloats(j, &value.x, 3, 3, path, error);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        return DecodeFloats(j, &value.x, 4, 4, path, error);
    } else if constexpr (std::is_same_v<T, Color>) {
        // A local takes the numbers, so a failure leaves value as it was; with three numbers alpha
        // keeps Color's default.
        Color c;
        if (!DecodeFloats(j, &c.r, 3, 4, path, error)) return false;
        value = c;
        return true;
    } else if constexpr (std::is_same_v<T, Color32>) {
        if (!j.is_array() || j.size() < 3 || j.size() > 4)
            return Fail(path, "a list of 3 or 4 bytes", j, error);
        // Alpha starts at 255, so [10, 20, 30] gives 10, 20, 30, 255.
        uint8_t parts[4] = {255, 255, 255, 255};
        for (size_t i = 0; i < j.size(); ++i)
            if (!DecodeInt(j[i], parts[i], path, error)) return false;
        value = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Fail(path, "a list", j, error);
        // Filled apart and moved in at the end: a bad item leaves the old list whole, and a good
        // list replaces it instead of adding to it.
        T list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            if (!Decode(j[i], item, path + "[" + std::to_string(i) + "]", error)) return false;
            list.push_back(std::move(item));
        }
        value = std::move(list);
        return true;
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if (j.is_null()) {
            value.reset();
            return true;
        }
        // A new object is made instead of changing the one value points to, which other owners may
        // share.
        auto made = std::make_shared<E>();
        if (!Decode(j, *made, path, error)) return false;
        value = std::move(made);
        return true;
    } else if constexpr (kIsRecord<T>) {
        if (!j.is_object()) return Fail(path, "an object", j, error);
        // Built once for each record type, on first use.
        static const std::set<std::string, std::less<>> known = [] {
            auto names = FieldNames<T>();
            return std::set<std::string, std::less<>>(names.begin(), names.end());
        }();
        // Keys are checked before the fields are written, so an unknown key leaves value
        // unchanged.
        for (auto& [key, v] : j.items())
            if (!known.count(key)) {
                error = (path.empty() ? std::string() : path + ".") + key + ": no such field";
                return false;
            }
        // Fields are decoded straight into value, so on a failure those before the bad one already
        // have their new values.
        FieldVisitor visitor{j, path, error};
        T::EngineVisitFields(value, visitor);
        return visitor.ok;
    } else {
        // The condition depends on T, so it fires only when this branch is compiled for some type;
        // a plain false could stop the build at once.
        static_assert(sizeof(T) == 0, "CellReader cannot read this type");
    }
}

template <class T>
json::Json CellReader::Encode(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return json::Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return json::Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Vector4>) {
        return json::Json::array({value.x, value.y, value.z, value.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        // Alpha is written even if the input left it out, so a color given as three numbers reads
        // back as four.
        return json::Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_same_v<T, Color32>) {
        return json::Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (IsVector<T>::value) {
        json::Json out = json::Json::array();
        for (const auto& item : value)
            out.push_back(Encode(item));
        return out;
    } else if constexpr (IsShared<T>::value) {
        // An empty pointer becomes null, which Decode turns back into an empty pointer.
        return value ? Encode(*value) : json::Json();
    } else if constexpr (kIsRecord<T>) {
        // Declared fields are written whether or not the input gave them, so the result can have
        // more keys than the JSON the record was read from.
        json::Json out = json::Json::object();
        EncodeVisitor visitor{out};
        T::EngineVisitFields(value, visitor);
        return out;
    } else {
        static_assert(sizeof(T) == 0, "CellReader cannot write this type");
    }
}

}  // namespace engine
