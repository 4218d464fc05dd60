/*
 * Fills vectors and colours from JSON objects one named float at a time, so a missing component
 * keeps its current value and a wrongly typed one only adds a warning.
 */
#include "engine/json/record.h"

namespace engine::json {
namespace {

void DecodeFloats(const Json& j, std::initializer_list<std::pair<const char*, float*>> parts,
                  const std::string& path, ReadReport& r) {
    if (!j.is_object()) {
        detail::Mismatch(path, "an object", j, r);
        return;
    }
    for (auto& [name, out] : parts) {
        auto it = j.find(name);
        // The component's name joins the path, so a bad x inside pos is reported as pos.x.
        if (it != j.end()) detail::Decode(*it, *out, path + "." + name, r);
    }
}

}  // namespace

void Codec<Vector2>::Decode(const Json& j, Vector2& v, const std::string& path, ReadReport& r) {
    DecodeFloats(j, {{"x", &v.x}, {"y", &v.y}}, path, r);
}

void Codec<Vector3>::Decode(const Json& j, Vector3& v, const std::string& path, ReadReport& r) {
    DecodeFloats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, path, r);
}

void Codec<Color>::Decode(const Json& j, Color& c, const std::string& path, ReadReport& r) {
    DecodeFloats(j, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}, path, r);
}

}  // namespace engine::json
