// The member names of the SDK's enumerations whose values are their declaration order.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Kuzo {

// The name of the member, or empty for a value that is not one.
template <class Enum, size_t N>
constexpr std::string_view MemberName(const std::array<std::string_view, N>& names, Enum value) {
    auto index = static_cast<std::underlying_type_t<Enum>>(value);
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)]
                                                        : std::string_view();
}

}  // namespace Kuzo
