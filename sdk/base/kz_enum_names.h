// The member name of an enumeration whose values are its declaration order, from a table of names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Kuzo {

// Empty for a value outside the table.
template <size_t N, class E>
constexpr std::string_view NameAt(const std::array<std::string_view, N>& names, E value) {
    auto index = static_cast<int64_t>(value);
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)]
                                                        : std::string_view();
}

}  // namespace Kuzo
