// Saved records as JSON: a record declares its saved fields once, in order, and is written with those names
// in that order (a base record's fields first) and read by filling only the keys present.
//
//   struct Item : BaseRecord {
//       int _id = 0;
//       std::vector<std::string> _tags;
//       ENGINE_RECORD_DERIVED(BaseRecord, _id, _tags)
//   };
//
// Supported fields: bool, integers (64-bit exact), enumerations (as integers), float, double, std::string,
// std::vector of these, nested records, std::shared_ptr to a record (never written as null), and any type
// with a Codec<T> specialisation.
#pragma once

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/for_each.h"
#include "engine/core/math.h"
#include "engine/json/parse.h"

namespace engine::json {

// Problems met while reading: a field of the wrong type keeps its value and is named here.
struct ReadReport {
    bool ok = true;     // false when the text is not JSON or not an object
    std::string error;  // why it is not
    std::vector<std::string> warnings;
};

template <class T, class = void>
struct Codec;  // specialise for custom field types: static Json Encode(const T&); static void Decode(...)

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept HasFields = requires {
    typename T::EngineIsRecord;
};

template <class T>
concept HasCodec = requires(const T& t) {
    Codec<T>::Encode(t);
};

// The shortest text that reads back as the same float, kept as a double of that value.
inline double FloatToJsonNumber(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

template <class T>
Json Encode(const T& value);
template <class T>
void Decode(const Json& j, T& value, const std::string& path, ReadReport& report);

struct Writer {
    Json& out;
    template <class F>
    void operator()(const char* name, const F& field) {
        out[name] = Encode(field);
    }
};

struct Reader {
    const Json& in;
    const std::string& path;
    ReadReport& report;
    template <class F>
    void operator()(const char* name, F& field) {
        auto it = in.find(name);
        if (it == in.end()) return;
        Decode(*it, field, path.empty() ? std::string(name) : path + "." + name, report);
    }
};

inline void Mismatch(const std::string& path, const char* expected, const Json& j, ReadReport& report) {
    report.warnings.push_back(path + ": expected " + expected + ", found " + j.type_name());
}

template <class T>
Json Encode(const T& value) {
    if constexpr (HasCodec<T>) {
        return Codec<T>::Encode(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return std::isfinite(value) ? Json(FloatToJsonNumber(value)) : Json(0.0);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? Json(value) : Json(0.0);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& v : value)
            arr.push_back(Encode(v));
        return arr;
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        return value ? Encode(*value) : Encode(E{});
    } else if constexpr (HasFields<T>) {
        Json obj = Json::object();
        Writer w{obj};
        T::EngineVisitFields(value, w);
        return obj;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be saved; add a json::Codec for it");
    }
}

template <class Int>
void DecodeInteger(const Json& j, Int& value, const std::string& path, ReadReport& report) {
    using L = std::numeric_limits<Int>;
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v <= static_cast<uint64_t>(L::max())) {
            value = static_cast<Int>(v);
            return;
        }
    } else if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if constexpr (std::is_signed_v<Int>) {
            if (v >= static_cast<int64_t>(L::min()) && v <= static_cast<int64_t>(L::max())) {
                value = static_cast<Int>(v);
                return;
            }
        } else if (v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(L::max())) {
            value = static_cast<Int>(v);
            return;
        }
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(L::min()) &&
            d <= static_cast<double>(L::max())) {
            value = static_cast<Int>(d);
            return;
        }
    } else {
        Mismatch(path, "an integer", j, report);
        return;
    }
    report.warnings.push_back(path + ": " + j.dump() + " does not fit the field");
}

template <class T>
void Decode(const Json& j, T& value, const std::string& path, ReadReport& report) {
    if constexpr (HasCodec<T>) {
        Codec<T>::Decode(j, value, path, report);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            value = j.get<bool>();
        else
            Mismatch(path, "a boolean", j, report);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw = static_cast<std::underlying_type_t<T>>(value);
        DecodeInteger(j, raw, path, report);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        DecodeInteger(j, value, path, report);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number())
            value = static_cast<T>(j.get<double>());
        else
            Mismatch(path, "a number", j, report);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string())
            value = j.get<std::string>();
        else
            Mismatch(path, "a text", j, report);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            Mismatch(path, "a list", j, report);
            return;
        }
        T list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            Decode(j[i], item, path + "[" + std::to_string(i) + "]", report);
            list.push_back(std::move(item));
        }
        value = std::move(list);
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (!value) value = std::make_shared<E>();
        Decode(j, *value, path, report);
    } else if constexpr (HasFields<T>) {
        if (!j.is_object()) {
            Mismatch(path, "an object", j, report);
            return;
        }
        Reader r{j, path, report};
        T::EngineVisitFields(value, r);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read; add a json::Codec for it");
    }
}

}  // namespace detail

// The record as a JSON value.
template <class T>
Json ToJson(const T& record) {
    return detail::Encode(record);
}

// The record as text; compact unless an indent is given. Invalid UTF-8 in texts is replaced, never fatal.
inline std::string Dump(const Json& value, int indent = -1) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}
template <class T>
std::string Write(const T& record, int indent = -1) {
    return Dump(ToJson(record), indent);
}

// Fills the record from a JSON value: keys present overwrite, missing keys keep the record's values,
// unknown keys are ignored.
template <class T>
ReadReport FromJson(const Json& j, T& record) {
    ReadReport report;
    if (!j.is_object()) {
        report.ok = false;
        report.error = std::string("expected an object, found ") + j.type_name();
        return report;
    }
    detail::Decode(j, record, "", report);
    return report;
}

// Parses text within the limits, then fills as FromJson does. Text that does not parse leaves the record
// untouched.
template <class T>
ReadReport Read(std::string_view text, T& record, const ParseLimits& limits = {}) {
    Json j;
    std::string error;
    if (!Parse(text, limits, j, error)) {
        ReadReport report;
        report.ok = false;
        report.error = std::move(error);
        return report;
    }
    return FromJson(j, record);
}

// Engine value types, written as objects of their components.
template <>
struct Codec<Vector2> {
    static Json Encode(const Vector2& v) {
        return {{"x", detail::FloatToJsonNumber(v.x)}, {"y", detail::FloatToJsonNumber(v.y)}};
    }
    static void Decode(const Json& j, Vector2& v, const std::string& path, ReadReport& r);
};
template <>
struct Codec<Vector3> {
    static Json Encode(const Vector3& v) {
        return {{"x", detail::FloatToJsonNumber(v.x)},
                {"y", detail::FloatToJsonNumber(v.y)},
                {"z", detail::FloatToJsonNumber(v.z)}};
    }
    static void Decode(const Json& j, Vector3& v, const std::string& path, ReadReport& r);
};
template <>
struct Codec<Color> {
    static Json Encode(const Color& c) {
        return {{"r", detail::FloatToJsonNumber(c.r)},
                {"g", detail::FloatToJsonNumber(c.g)},
                {"b", detail::FloatToJsonNumber(c.b)},
                {"a", detail::FloatToJsonNumber(c.a)}};
    }
    static void Decode(const Json& j, Color& c, const std::string& path, ReadReport& r);
};

}  // namespace engine::json

// --- field lists
// -------------------------------------------------------------------------------------------------

#define ENGINE_JSON_VISIT_ONE(field) visitor_(#field, self_.field);

// Declares the saved fields of a record, in order.
#define ENGINE_RECORD(...)                                            \
    using EngineIsRecord = void;                                      \
    template <class Self_, class Visitor_>                            \
    static void EngineVisitFields(Self_& self_, Visitor_& visitor_) { \
        ENGINE_FOR_EACH(ENGINE_JSON_VISIT_ONE, __VA_ARGS__)           \
    }

// Declares the saved fields of a record that extends another record; the base's fields come first.
#define ENGINE_RECORD_DERIVED(Base, ...)                                                 \
    using EngineIsRecord = void;                                                         \
    template <class Self_, class Visitor_>                                               \
    static void EngineVisitFields(Self_& self_, Visitor_& visitor_) {                    \
        using BaseRef_ = std::conditional_t<std::is_const_v<Self_>, const Base&, Base&>; \
        Base::EngineVisitFields(static_cast<BaseRef_>(self_), visitor_);                 \
        ENGINE_FOR_EACH(ENGINE_JSON_VISIT_ONE, __VA_ARGS__)                              \
    }
