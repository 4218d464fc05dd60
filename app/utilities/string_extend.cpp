/*
 * Wraps a text in a rich-text colour tag, writing each float channel as two hex digits.
 */
#include "app/utilities/string_extend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace solitaire {

std::string StringExtend::Color(const std::string& text, const engine::Color& color) {
    auto channel = [](float value) {
        // NaN and both infinities become 0; 0.5 gives 127.5, rounded to 128 and written as 80.
        float scaled = std::isfinite(value) ? std::round(value * 255.0f) : 0.0f;
        return static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
    };
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return std::string("<color=#") + hex + ">" + text + "</color>";
}

}  // namespace solitaire
