// AudioClip: decoded sound, kept as interleaved float samples (mono or stereo) at the file's own rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // WAV (any format SDL reads); more than two channels are mixed down to two. Null, with an error logged,
    // when the data is not a WAV it can read.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> FromWav(const void* data, size_t size, std::string name);
    // Interleaved samples in -1..1; 1 or 2 channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    int64_t Frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    // Seconds.
    float Length() const { return static_cast<float>(static_cast<double>(Frames()) / frequency_); }
    const std::vector<float>& Samples() const { return samples_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
        : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
};

}  // namespace engine
