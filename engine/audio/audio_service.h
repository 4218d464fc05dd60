// AudioService: the app's sound output and the clock of its sources.
//
// The main thread owns what game code sees: each source's time and playing state move on by the unscaled
// frame time (times the pitch) at the events step of every frame, whatever the output. The output only
// renders the mixer: an SDL audio device (whose thread calls nothing of the game), a capture buffer filled
// frame by frame on the main thread (for tests), or nothing. So with no device the game runs silent and sees
// the same times. A window opens the default device; a headless run has no output until asked.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace engine {

class App;
class AudioSource;

class AudioService {
public:
    static constexpr int kFrequency = 48000;
    enum class Output { None, Device, Capture };

    explicit AudioService(App& app);
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The current app's service, made on first use; null without an app.
    static AudioService* Current();

    // Opens the default device (the previous output is closed). False, logged, and no output when none opens.
    bool OpenDevice();
    // Renders every frame's share into a buffer instead of a device.
    void UseCapture();
    void CloseOutput();
    Output GetOutput() const { return output_; }
    // Interleaved stereo frames rendered so far in capture.
    const std::vector<float>& Captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }

    AudioMixer& Mixer() { return mixer_; }
    float MasterVolume() const { return master_; }
    // Non-finite volumes are refused; others are clamped to 0..1.
    void SetMasterVolume(float volume);

    void Add(const std::shared_ptr<AudioSource>& source);
    void Update(float unscaledDelta);
    // Seconds until the first source playing once reaches its end (a frame then sees it stop).
    double NextEnd() const;

private:
    App& app_;
    int system_ = 0;
    int frameSource_ = 0;
    AudioMixer mixer_{kFrequency};
    Output output_ = Output::None;
    uint32_t device_ = 0;
    bool sdlAudio_ = false;
    double pending_ = 0;  // frames owed to the capture
    std::vector<float> captured_;
    float master_ = 1;
    std::vector<std::weak_ptr<AudioSource>> sources_;
};

}  // namespace engine
