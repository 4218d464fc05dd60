// The rich-text subset: <b>, <i>, <u>, <color=#RRGGBB> (or #RRGGBBAA), <size=N>, each closed by its </tag>.
// An unclosed tag runs to the end; a tag that is not one of these, or a closing tag without its opening one,
// stays in the text as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextStyle {
    bool bold = false, italic = false, underline = false;
    std::optional<Color> color;
    float size = 0;  // 0: the text's own size
    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text;
    TextStyle style;
};

// Spans of equal style in order. Without rich text the whole text is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, bool rich);
// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
