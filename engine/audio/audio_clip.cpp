/*
 * Turns WAV bytes into clips of interleaved 32-bit float samples. A file is read whole, decoded by
 * SDL, converted to float at its own rate and passed to one last check, which samples handed in
 * directly also go through. Each failure is logged and gives null, so a clip that exists has one
 * or two channels, a positive rate and whole frames.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("The sound " + file.string() + " cannot be opened");
        return nullptr;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromWav(bytes.data(), bytes.size(), file.filename().string());
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const void* data, size_t size, std::string name) {
    // The upper bound keeps the cast to int below from overflowing.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        Log::Error("The sound " + name + " is empty");
        return nullptr;
    }
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream itself, also on failure. On success the buffer is SDL's and
    // needs SDL_FreeWAV on every path.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, &wavFormat, &buffer, &length)) {
        Log::Error("The sound " + name + " cannot be read: " + SDL_GetError());
        return nullptr;
    }
    int channels = wavFormat.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, channels,
                          wavFormat.freq) < 0) {
        Log::Error("The sound " + name + " has a format that cannot be converted: " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for its largest stage: 1000 bytes of 16-bit
    // samples become 2000 bytes of float.
    std::vector<Uint8> work(static_cast<size_t>(length) * cvt.len_mult);
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("The sound " + name + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    // len_cvt holds the result's size only after a conversion; otherwise the loaded length stands.
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return FromSamples(std::move(name), std::move(samples), channels, wavFormat.freq);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
    if ((channels != 1 && channels != 2) || frequency <= 0 || samples.size() % channels != 0) {
        Log::Error("The sound " + name + " has " + std::to_string(channels) + " channels at " +
                   std::to_string(frequency) + " Hz; it cannot be played");
        return nullptr;
    }
    // A NaN would pass through the mixer's sum and its clamp, so non-finite samples become silence
    // here.
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0;
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

}  // namespace engine
