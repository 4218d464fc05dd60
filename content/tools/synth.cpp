/*
 * Mixes decaying tones and filtered noise into one mono buffer, scales the sum to a fixed peak,
 * and stores it as a 16-bit WAV file. The generators add to the buffer from their start time and
 * stop at its end, so notes may overlap and be added without minding the total level. Random
 * values come from fixed seeds and nothing is kept between calls, so the same arguments give the
 * same clip and separate clips can be rendered at the same time.
 */
#include "content/tools/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace content {
namespace {

constexpr float kTau = 6.2831853f;

struct Rng {
    // Must not start at 0, because the shifts and xors would then yield 0 forever.
    uint32_t s;
    float Next() {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        // The low 24 bits are scaled to the range from -1 up to just below 1.
        return (s & 0xffffff) / float(0x800000) - 1.0f;
    }
};

// A band-pass filter (constant peak gain) whose centre may move per sample.
struct BandPass {
    // The last two inputs and outputs. They carry over from sample to sample, so each sound needs
    // a filter of its own.
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float Run(float x, float centre, float q) {
        // The clamp keeps the centre usable however far a recipe's sweep multiplies the pitch.
        float w = kTau * std::clamp(centre, 20.0f, 18000.0f) / Synth::kRate;
        float alpha = std::sin(w) / (2 * q), cw = std::cos(w);
        float a0 = 1 + alpha;
        // This band-pass has no term for the previous input; x1 is kept only to become x2.
        float y = (alpha * x - alpha * x2 + 2 * cw * y1 - (1 - alpha) * y2) / a0;
        // The older values must be moved first, or x2 and y2 would receive the new sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// A struck bar: a few inharmonic partials, each dying away.
void Bell(std::vector<float>& out, float start, float freq, float length, float gain) {
    // Each row holds a frequency ratio, a level and a share of the decay time. For a length of 1 s
    // the first partial falls to 37% in 0.35 s and the last in about 0.09 s, so the sound grows
    // duller as it rings.
    const float partials[][3] = {
        {1.0f, 1.0f, 1.0f}, {2.01f, 0.45f, 0.6f}, {3.02f, 0.22f, 0.4f}, {5.43f, 0.1f, 0.25f}};
    int s0 = static_cast<int>(start * Synth::kRate);
    int n = static_cast<int>(length * Synth::kRate);
    for (int i = 0; i < n && s0 + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        // A 3 ms rise from zero avoids a click at the strike.
        float attack = std::min(1.0f, t / 0.003f);
        float v = 0;
        for (auto& p : partials)
            v += p[1] * std::sin(kTau * freq * p[0] * t) * std::exp(-t / (length * p[2] * 0.35f));
        out[s0 + i] += v * attack * gain;
    }
}

void Tone(std::vector<float>& out, float start, float f0, float f1, float length, float gain, float decay) {
    int s0 = static_cast<int>(start * Synth::kRate);
    int n = static_cast<int>(length * Synth::kRate);
    float phase = 0;
    for (int i = 0; i < n && s0 + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / Synth::kRate;
        float f = f0 + (f1 - f0) * (t / length);
        // The phase is summed step by step because the frequency changes. Using sin(kTau * f * t)
        // instead would move the pitch twice as far: a glide from 400 to 200 would end at 0.
        phase += kTau * f / Synth::kRate;
        // decay is in seconds, the time in which the level falls to 37%, and does not depend on
        // length.
        float env = std::min(1.0f, t / 0.004f) * std::exp(-t / decay);
        out[s0 + i] += std::sin(phase) * env * gain;
    }
}

// Filtered noise with a rise-and-fall envelope and a moving centre.
void Swish(std::vector<float>& out, float start, float length, float c0, float c1, float gain,
           uint32_t seed) {
    // Setting the lowest bit keeps the generator's state from being 0.
    Rng rng{seed | 1};
    BandPass bp;
    int s0 = static_cast<int>(start * Synth::kRate);
    int n = static_cast<int>(length * Synth::kRate);
    for (int i = 0; i < n && s0 + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / n;
        // The power moves the loudest moment forward, to about 31% of the length, and squaring
        // softens both ends.
        float env = std::sin(3.14159f * std::pow(t, 0.6f));
        env *= env;
        out[s0 + i] += bp.Run(rng.Next(), c0 + (c1 - c0) * t, 1.4f) * env * gain;
    }
}

float Semitones(float base, float steps) {
    // Twelve steps double the frequency, and negative steps lower it.
    return base * std::pow(2.0f, steps / 12.0f);
}

}  // namespace

std::vector<float> Synth::Render(const std::string& recipe, float seconds, float pitch, int variant,
                                 std::string& error) {
    // The extra sample keeps the buffer from being empty even at 0 seconds, so callers can take an
    // empty result as failure.
    std::vector<float> s(static_cast<size_t>(seconds * kRate) + 1, 0.0f);
    if (recipe == "click") {
        Tone(s, 0, pitch, pitch * 0.7f, seconds, 0.8f, 0.012f);
        Swish(s, 0, 0.012f, 4000, 3000, 0.5f, 7);
    } else if (recipe == "thud") {
        // Two knocks 0.09 s apart, each 0.11 s long, so the first is still fading when the second
        // begins.
        for (int i = 0; i < 2; ++i) {
            Tone(s, i * 0.09f, pitch * 1.6f, pitch, 0.11f, 0.9f, 0.04f);
            Swish(s, i * 0.09f, 0.04f, 600, 300, 0.5f, 11 + i);
        }
    } else if (recipe == "swish") {
        // Each variant starts 15% higher: with pitch 1000, variant 2 sweeps from 1300 down to 600.
        Swish(s, 0, seconds, pitch * (1 + 0.15f * variant), pitch * 0.6f, 1.0f, 100 + variant);
        Tone(s, seconds * 0.55f, 900 + 120 * variant, 700, 0.03f, 0.25f, 0.008f);
    } else if (recipe == "deal") {
        Swish(s, 0, seconds * 0.8f, pitch, pitch * 1.4f, 0.9f, 31);
        Tone(s, seconds * 0.7f, 1400, 1200, 0.02f, 0.3f, 0.006f);
    } else if (recipe == "chime") {
        Bell(s, 0, pitch, seconds, 0.6f);
        // A fifth above, starting 0.12 s later and shortened by as much, so both notes end
        // together.
        Bell(s, 0.12f, pitch * 1.5f, seconds - 0.12f, 0.5f);
    } else if (recipe == "bell") {
        // A pentatonic step per variant, so a run of collects climbs.
        const float steps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
        // Variant 3 rises 7 semitones; from 10 on the step stays at 24, two octaves, and the clamp
        // keeps the index inside the table.
        float f = Semitones(pitch, steps[std::clamp(variant, 0, 10)]);
        Bell(s, 0, f, seconds, 0.7f);
        Bell(s, 0.0f, f * 2, seconds * 0.5f, 0.15f);
    } else if (recipe == "arpeggio") {
        const float steps[] = {0, 4, 7, 12, 16};
        for (int i = 0; i < 5; ++i)
            Bell(s, i * 0.07f, Semitones(pitch, steps[i]), seconds - i * 0.07f, 0.45f);
    } else if (recipe == "sweep_down") {
        Swish(s, 0, seconds, pitch * 2.5f, pitch * 0.5f, 0.8f, 57);
        Tone(s, 0, pitch, pitch * 0.5f, seconds, 0.35f, seconds * 0.5f);
    } else if (recipe == "sweep_up") {
        Swish(s, 0, seconds, pitch * 0.5f, pitch * 3.0f, 0.8f, 63);
        Tone(s, 0, pitch * 0.5f, pitch * 1.5f, seconds, 0.3f, seconds * 0.6f);
    } else if (recipe == "sparkle") {
        Rng rng{977};
        for (int i = 0; i < 18; ++i) {
            // The random value is mapped to 0..1, so the bells start within the first 70% of the
            // clip. The next draw picks a whole semitone within two octaves, and swapping the two
            // draws would change the clip.
            float t = (rng.Next() * 0.5f + 0.5f) * seconds * 0.7f;
            float f = Semitones(pitch, std::round((rng.Next() * 0.5f + 0.5f) * 24));
            Bell(s, t, f, std::min(0.5f, seconds - t), 0.18f);
        }
        Swish(s, 0, seconds * 0.6f, pitch * 2, pitch * 4, 0.25f, 5);
    } else if (recipe == "fanfare") {
        const float steps[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i) {
            float t = i * 0.12f;
            float f = Semitones(pitch, steps[i]);
            // Four harmonics with levels falling as 1 / h give a brassy tone, and the last note of
            // the run decays more slowly.
            for (int h = 1; h <= 4; ++h)
                Tone(s, t, f * h, f * h, seconds - t, 0.32f / h, i == 3 ? 0.6f : 0.25f);
            Bell(s, t, f * 2, seconds - t, 0.15f);
        }
    } else {
        error = "unknown recipe " + recipe;
        return {};
    }
    // Normalise, with short fades so no clip starts or ends with a step.
    float peak = 0;
    // Scaling the peak to 0.89 means the gains above matter only relative to each other. A silent
    // clip is left alone, as its peak of 0 cannot be divided by.
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (auto& v : s)
            v *= 0.89f / peak;
    // At most 220 samples, and never more than a quarter of a very short clip.
    int fade = std::min<int>(static_cast<int>(s.size()) / 4, 220);
    for (int i = 0; i < fade; ++i) {
        // Runs backwards from the last sample, which becomes exactly 0. The start needs no fade,
        // since Tone, Bell and Swish all begin at zero.
        s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return s;
}

bool Synth::WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    // The helpers write numbers in the machine's own byte order. WAV is little-endian, so this
    // relies on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together with the sample format or channel count.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamping first keeps the value within -32767..32767, so the cast to 16 bits cannot wrap.
    for (float v : samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    // A stream keeps its failed state, so this also reports a file that could not be opened.
    return static_cast<bool>(out);
}

}  // namespace content
