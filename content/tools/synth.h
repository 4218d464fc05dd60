// Synth: the game's sounds made from a few recipes (clicks, swishes, thuds, bells, chimes, arpeggios,
// sweeps, sparkles, a fanfare), rendered as mono 16-bit WAV at 44.1 kHz.
#pragma once

#include <string>
#include <vector>

namespace content {

class Synth {
public:
    static constexpr int kRate = 44100;
    // Samples -1..1, or empty with the reason for an unknown recipe.
    static std::vector<float> Render(const std::string& recipe, float seconds, float pitch, int variant,
                                     std::string& error);
    static bool WriteWav(const std::string& path, const std::vector<float>& samples);
};

}  // namespace content
