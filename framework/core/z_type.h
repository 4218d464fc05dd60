// ZType: the run-time type of a logic object, as registries key and compare it: exact identity, the subtype
// test between two run-time types, and the full type name for messages.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Zanvo {

class ZType {
public:
    ZType() = default;
    explicit ZType(const std::type_info& info) : info_(&info) {}

    template <class T>
    static ZType Of() {
        return ZType(typeid(T));
    }
    // The exact (most derived) type of a polymorphic object.
    template <class T>
    static ZType Of(const T& object) {
        return ZType(typeid(object));
    }

    bool IsNull() const { return info_ == nullptr; }
    // Namespaces included: "Zanvo::ZGameMachine".
    std::string FullName() const;
    // The same type or one derived from it through public bases.
    bool Is(const ZType& base) const;
    // Derived from base, and not base itself.
    bool IsSubclassOf(const ZType& base) const { return *this != base && Is(base); }

    bool operator==(const ZType& other) const {
        return info_ == other.info_ || (info_ && other.info_ && *info_ == *other.info_);
    }
    std::size_t Hash() const { return info_ ? std::type_index(*info_).hash_code() : 0; }

private:
    const std::type_info* info_ = nullptr;
};

}  // namespace Zanvo

template <>
struct std::hash<Zanvo::ZType> {
    std::size_t operator()(const Zanvo::ZType& t) const noexcept { return t.Hash(); }
};
