// UiArt: the sprites of the "allUI" atlas: buttons and panels (nine-sliced), controls, icons, item icons,
// and the small pictures of every theme for the theme lists; and the program's icon.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/tools/card_art.h"
#include "content/tools/font_painter.h"
#include "content/tools/paint.h"

namespace content {

class UiArt {
public:
    explicit UiArt(FontPainter& fonts) : fonts_(fonts) {}

    // Every plain sprite, in drawing order.
    static std::vector<std::string> SpriteNames();
    static bool HasIcon(const std::string& name);
    // Nine-slice borders in pixels: left, bottom, right, top.
    static std::array<float, 4> Border(const std::string& name);

    Canvas Sprite(const std::string& name) const;
    // A card-front style as a small fan of cards (theme lists) or one card (settings).
    Canvas FrontIcon(const CardArt& cards, const FrontStyle& style, bool small) const;
    Canvas BackIcon(const CardArt& cards, const std::string& back) const;
    Canvas BackgroundIcon(const std::string& look) const;
    // The program's icon: a card back and an ace on a table-green tile, 128 pixels square.
    Canvas AppIcon(const CardArt& cards) const;

private:
    FontPainter& fonts_;
};

}  // namespace content
