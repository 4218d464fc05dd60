// CardArt: draws every card picture of the game: the parts of composed faces (face background, suit, rank
// and court pictures), whole faces, backs, and the table's card sprites (empty pile, shadow, tip, glow,
// watermarks, hint arrow). Each look is named by the theme tables: a face background by its bgSuffix, a set
// of suit, rank and court pictures by its suitSuffix, a whole-face style by its spriteName, a back by its
// spriteName.
//
// Sizes are pixels at kPixelsPerUnit (1250 per world unit): the card body is 175 x 250 (0.14 x 0.2 units).
#pragma once

#include <string>
#include <vector>

#include "content/tools/font_painter.h"
#include "content/tools/paint.h"

namespace content {

struct FrontStyle {
    int key = 0;
    std::string iconName, smallIcon, spriteName, bgSuffix, suitSuffix;
};

// Where the card template puts the parts of a composed face, in pixels from the top-left of the body.
struct ComposedLayout {
    static constexpr float kRankX = 27, kRankY = 31, kRankSize = 50;
    static constexpr float kSmallSuitX = 27, kSmallSuitY = 76, kSmallSuitSize = 34;
    static constexpr float kCentreX = 98, kCentreY = 160, kBigSuitSize = 96;
    static constexpr float kCourtW = 119, kCourtH = 150;
};

class CardArt {
public:
    static constexpr float kPixelsPerUnit = 1250;
    static constexpr int kBodyW = 175, kBodyH = 250;
    static constexpr int kFaceW = 192, kFaceH = 278;          // whole faces and backs: 0.1536 x 0.2222
    static constexpr int kComposedW = 240, kComposedH = 319;  // composed backgrounds: 0.19188 x 0.25506
    static constexpr int kRankCanvas = 64, kSuitCanvas = 112, kCourtW = 140, kCourtH = 176;

    explicit CardArt(FontPainter& fonts) : fonts_(fonts) {}

    // False with the reason when a style names a look this tool does not draw.
    static bool CheckFront(const FrontStyle& style, std::string& error);
    static bool CheckBack(const std::string& spriteName, std::string& error);
    static std::vector<std::string> BackNames();

    static const char* SuitName(int suit);  // Spades, Hearts, Clubs, Diamonds
    static bool IsRed(int suit) { return suit % 2 == 1; }
    static int Code(int suit, int number) { return suit * 100 + number; }

    Canvas FaceBackground(const std::string& bgSuffix) const;
    Canvas SuitPicture(int suit, const std::string& suitSuffix) const;
    Canvas RankPicture(int number, bool red, const std::string& suitSuffix) const;
    Canvas CourtPicture(int number, int suit, const std::string& suitSuffix) const;
    Canvas WholeFace(const std::string& spriteName, int suit, int number) const;
    Canvas Back(const std::string& spriteName) const;
    // A face of any style at kFaceW x kFaceH, a composed one put together as the card template does.
    Canvas Face(const FrontStyle& style, int suit, int number) const;

    Canvas SiteEmpty(bool ban) const;
    Canvas Shadow() const;
    Canvas Tip() const;
    Canvas Glow() const;
    Canvas WaterMark(bool daily) const;
    // The hint arrow, pointing down at its lower edge's middle.
    Canvas Arrow() const;

private:
    FontPainter& fonts_;
};

}  // namespace content
