// TextLayout: lays a text out in lines and draws it into a picture, with the rich-text subset, font fallback
// per character, line wrapping (at spaces, between CJK characters and between Thai letters), "\n" line
// breaks, right-to-left runs (Arabic, Hebrew) shaped and ordered within their line, and alignment of the
// lines. Pieces of text are shaped and drawn once and kept (the glyph-run cache); callers keep the finished
// picture (the line cache), so an unchanged text costs nothing.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextSettings {
    std::shared_ptr<Font> font;  // null: the registry's default font
    float fontSize = 14;         // pixels
    float unitScale = 1;         // pixels per unit of <size=N>
    FontStyle style = FontStyle::Normal;
    Color color = Color::White();  // the colour of untagged text; alpha is applied when the picture is drawn
    bool richText = true;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;  // its horizontal part aligns the lines
    float wrapWidth = -1;                          // pixels; negative: no wrapping
    float maxHeight = -1;                          // pixels; whole lines past it are dropped; negative: all
};

struct TextBlock {
    std::shared_ptr<Texture> texture;  // null when there is nothing to draw
    int width = 0, height = 0;         // the line boxes, in pixels
    int inkLeft = 0, inkTop = 0;       // the picture's top-left relative to the line boxes' (0 or less)
    int lineCount = 0;
};

class TextLayout {
public:
    // Widest line and total height in pixels, without drawing.
    static Vector2 Measure(std::string_view text, const TextSettings& settings);
    static TextBlock Render(std::string_view text, const TextSettings& settings);
};

}  // namespace engine
