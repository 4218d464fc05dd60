// EffectArt: the white particle pictures of the win effects (tinted by each particle's colour): a soft
// spark, a four-pointed twinkle and a wide halo.
#pragma once

#include "content/tools/paint.h"

namespace content {

class EffectArt {
public:
    // A bright core fading out to nothing.
    static Canvas Spark();
    // A four-pointed star with a soft glow.
    static Canvas Twinkle();
    // A wide, faint glow for halos.
    static Canvas Halo();
};

}  // namespace content
