// AudioSource: plays one clip at a volume and pitch, once or looping, from a time that can be set (seek).
// Game code sees its time and playing state as the main thread keeps them (see AudioService): they move on at
// the events step of each frame.
//
// Play() starts a stopped source from its time (0 unless set), resumes a paused one and restarts a playing
// one. A source that is disabled or whose object is inactive does not play; disabling it stops it. A new clip
// stops the source. Non-finite volumes, pitches and times are refused with a warning and the old value stays.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other) : Behaviour(other) { CopyListedFields(*this, other); }

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    // Clamped to 0..3; 0.5 plays an octave lower and takes twice as long.
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    // Seconds into the clip.
    float Time() const { return static_cast<float>(time_); }
    // Clamped to the clip's length.
    void SetTime(float seconds);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit(kCopyOnly, &AudioSource::clip_);
        visit("volume", &AudioSource::volume_, &AudioSource::SetVolume);
        visit("pitch", &AudioSource::pitch_, &AudioSource::SetPitch);
        visit("loop", &AudioSource::loop_, &AudioSource::SetLoop);
    }

private:
    friend class AudioService;
    enum class State { Stopped, Playing, Paused };
    // The frame's step of the main-thread clock.
    void Advance(float unscaledDelta);
    int Voice();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    double time_ = 0;
    State state_ = State::Stopped;
    int voice_ = 0;
};

// AudioListener: where sound is heard; its volume scales everything that plays.
class AudioListener final : public Component {
public:
    static float Volume();
    // Non-finite volumes are refused; others are clamped to 0..1.
    static void SetVolume(float volume);
};

}  // namespace engine
