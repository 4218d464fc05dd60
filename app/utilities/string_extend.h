// StringExtend and ColorExtend: a rich-text colour tag around a text, and a colour with another alpha.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace solitaire {

struct StringExtend {
    // "<color=#RRGGBB>text</color>": each channel x 255, rounded and clamped; alpha ignored.
    static std::string Color(const std::string& text, const engine::Color& color);
};

struct ColorExtend {
    static engine::Color Alpha(const engine::Color& color, float a) { return {color.r, color.g, color.b, a}; }
};

}  // namespace solitaire
