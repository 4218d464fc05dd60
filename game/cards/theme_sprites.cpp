/*
 * Turns a theme row and a card's suit and rank into picture names, and names into atlas sprites.
 * Naming and lookup are separate steps: FaceNames decides between a whole and a composed face, and
 * FaceSprites follows its composed flag.
 */
#include "game/cards/theme_sprites.h"

#include "engine/assets/catalog.h"
#include "framework/entry/z.h"
#include "framework/objects/z_extends.h"

namespace solitaire {
namespace {

// Pads 5 to "05" and leaves 12 as it is; a negative number is not padded.
std::string TwoDigits(int32_t n) {
    return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

const char* ThemeSprites::SuitName(int32_t suit) {
    static const char* const names[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
    return suit >= 0 && suit < 4 ? names[suit] : "";
}

CardFaceNames ThemeSprites::FaceNames(const Zanvo::CardFrontStyleRowData& style, int32_t suit,
                                      int32_t number) {
    CardFaceNames names;
    if (!style.spriteName.empty()) {
        // Suit 1 with rank 12 gives 12 + 100, so the name ends in "_112". The rank is not checked
        // on this path.
        names.front = style.spriteName + "_" + std::to_string(number + suit * 100);
        return names;
    }
    names.composed = true;
    const std::string suitName = SuitName(suit);
    const std::string& suffix = style.suitSuffix;
    names.front = "Card-Front-" + style.bgSuffix;
    names.suit = "Card-Color-" + suitName + suffix;
    // Odd suits, 1 and 3, are the red ones in the order of SuitName. Suit 3 with rank 11 gives
    // "Card-Red-Num-11" and, below, "Card-Texture-JackDiamonds", each followed by the suffix.
    names.num = (suit % 2 == 1 ? "Card-Red-Num-" : "Card-Black-Num-") + TwoDigits(number) + suffix;
    if (number >= 1 && number <= 10)
        names.bigSuit = names.suit;
    else if (number >= 11 && number <= 13) {
        static const char* const courts[] = {"Jack", "Queen", "King"};
        names.bigSuit = std::string("Card-Texture-") + courts[number - 11] + suitName + suffix;
    } else
        Zanvo::Z::LogError("异常牌号：" + std::to_string(number));
    return names;
}

CardFaceSprites ThemeSprites::FaceSprites(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                          const CardFaceNames& names) {
    using Zanvo::ZExtends;
    CardFaceSprites sprites;
    sprites.composed = names.composed;
    sprites.front = ZExtends::GetSpriteOrFallback(atlas, names.front);
    // For a whole face the other three sprites stay null, so check composed before using them.
    if (!names.composed) return sprites;
    sprites.num = ZExtends::GetSpriteOrFallback(atlas, names.num);
    sprites.suit = ZExtends::GetSpriteOrFallback(atlas, names.suit);
    sprites.bigSuit = names.bigSuit.empty() ? nullptr : ZExtends::GetSpriteOptimize(atlas, names.bigSuit);
    if (!sprites.bigSuit) sprites.bigSuit = sprites.suit;
    return sprites;
}

std::shared_ptr<engine::Sprite> ThemeSprites::BackSprite(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                         const Zanvo::CardBackStyleRowData& style) {
    return Zanvo::ZExtends::GetSpriteOrFallback(atlas, BackName(style));
}

std::string ThemeSprites::BackgroundAddress(const Zanvo::GameBgRowData& style) {
    std::string address = kBackgroundFolder + style.sprite, why;
    // The check runs on the joined address, folder included. A refusal gives an empty string,
    // which the caller has to test for.
    if (engine::Catalog::IsSafeAddress(address, why)) return address;
    Zanvo::Z::LogError("GameBg " + std::to_string(style.key) + ": the table picture is refused: " + why);
    return {};
}

}  // namespace solitaire
