// BackgroundArt: the table backgrounds, painted procedurally at any size: felts, wood, velvet, a night
// sky, a pattern, and landscapes for the picture puzzle.
#pragma once

#include <string>

#include "content/tools/paint.h"

namespace content {

class BackgroundArt {
public:
    // The look drawn for a background file name ("bg_01.jpg"); empty when there is none.
    static std::string LookOf(const std::string& sprite);
    // A square picture of the look.
    static Canvas Draw(const std::string& look, int size);
};

}  // namespace content
