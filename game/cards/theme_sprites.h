// ThemeSprites: the names of the card and table pictures in a theme, for the table's cards and the theme
// previews alike, and the sprites they give in an atlas.
//   whole-face style (spriteName set): one picture per card, "{spriteName}_{code}" (code = suit x 100 +
//   rank); composed style: the face background "Card-Front-{bgSuffix}", the rank
//   "Card-Red-Num-{NN}{suitSuffix}"
//     (hearts, diamonds) or "Card-Black-Num-{NN}{suitSuffix}", the small suit "Card-Color-{Suit}{suitSuffix}"
//     and the centre picture: the small suit again for 1 to 10, "Card-Texture-{Jack|Queen|King}{Suit}
//     {suitSuffix}" for the courts, the small suit when the atlas lacks it;
//   a back: the back row's spriteName; a table picture: "Assets/ZBundles/Textures/gameBg/{sprite}".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/tables/card_back_style_sheet_data.h"
#include "app/tables/card_front_style_sheet_data.h"
#include "app/tables/game_bg_sheet_data.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/math.h"

namespace solitaire {

// The names of one face.
struct CardFaceNames {
    bool composed = false;
    // The whole face, or the face background of a composed style.
    std::string front;
    // Composed only. bigSuit is empty for a rank outside 1..13.
    std::string num, suit, bigSuit;
};

// The sprites of one face; never null (a missing name gives the fallback picture).
struct CardFaceSprites {
    bool composed = false;
    std::shared_ptr<engine::Sprite> front, num, suit, bigSuit;
};

class ThemeSprites {
public:
    ThemeSprites() = delete;

    // World size of the front sprite of a whole face and of a composed face's background.
    static constexpr engine::Vector2 kWholeFaceSize{0.1536142f, 0.2221766f};
    static constexpr engine::Vector2 kComposedFaceSize{0.19188f, 0.25506f};
    static constexpr const char* kBackgroundFolder = "Assets/ZBundles/Textures/gameBg/";

    // Spades, Hearts, Clubs, Diamonds; empty for another value.
    static const char* SuitName(int32_t suit);
    // A rank outside 1..13 logs "异常牌号：" and the rank.
    static CardFaceNames FaceNames(const Zanvo::CardFrontStyleRowData& style, int32_t suit, int32_t number);
    static CardFaceSprites FaceSprites(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                       const CardFaceNames& names);
    static const std::string& BackName(const Zanvo::CardBackStyleRowData& style) { return style.spriteName; }
    static std::shared_ptr<engine::Sprite> BackSprite(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                      const Zanvo::CardBackStyleRowData& style);
    // The catalog address of the row's table picture; empty, with an error, when the picture name is empty
    // or could leave the folder (a "." or ".." part, an absolute path, a control character such as NUL).
    static std::string BackgroundAddress(const Zanvo::GameBgRowData& style);
};

}  // namespace solitaire
