// PuzzleArt: the covers that cut a puzzle picture into 4 x 4 jigsaw pieces. The tabs and blanks of
// neighbouring pieces fit each other, and the picture's border stays straight. Each piece has its outline,
// "puzzle_piece_<i>" (the difficulty colour's light rim), and its raised cover, "puzzle_cover_<i>"; both are
// white to be tinted. A sprite is one cell with room for the tabs on every side.
#pragma once

#include <string>
#include <vector>

#include "content/tools/paint.h"

namespace content {

class PuzzleArt {
public:
    static constexpr int kSide = 4;
    // Pixels of a cell, and of the margin around it that a tab may reach into.
    static constexpr int kCell = 96;
    static constexpr int kReach = 24;

    static std::vector<std::string> SpriteNames();
    // The sprite of a name of SpriteNames().
    static Canvas Sprite(const std::string& name);
    // Piece i (row-major) in sprite pixels: the cell spans kReach..kReach + kCell on both axes.
    static Sdf PieceShape(int piece);
};

}  // namespace content
