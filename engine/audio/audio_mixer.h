// AudioMixer: the voices that sound, mixed into interleaved stereo float frames. Thread-safe: the main thread
// changes voices, the audio device's thread (or the main thread, when there is no device) renders them.
// Pitch is played by resampling with linear interpolation.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kChannels = 2;

    explicit AudioMixer(int frequency) : frequency_(frequency) {}
    int Frequency() const { return frequency_; }

    int CreateVoice();
    void DestroyVoice(int id);
    // Starts the clip at a time in seconds.
    void Start(int id, std::shared_ptr<const AudioClip> clip, double seconds, float volume, float pitch,
               bool loop);
    void Halt(int id);
    void SetPaused(int id, bool paused);
    void SetVolume(int id, float volume);
    void SetPitch(int id, float pitch);
    void SetLoop(int id, bool loop);
    void Seek(int id, double seconds);
    void SetMasterVolume(float volume);

    // Adds every sounding voice into out (frames x 2 floats, which the caller clears), clamped to -1..1.
    void Render(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double cursor = 0;  // in clip frames
        float volume = 1, pitch = 1;
        bool loop = false, playing = false, paused = false;
    };
    Voice* Find(int id);
    void Mix(Voice& v, float* out, int frames);

    const int frequency_;
    std::mutex mutex_;
    std::unordered_map<int, Voice> voices_;
    int nextId_ = 1;
    float master_ = 1;
};

}  // namespace engine
