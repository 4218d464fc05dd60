/*
 * Keeps a source's state, time and settings on the main thread and mirrors changes into a mixer
 * voice. Nothing is read back: Advance moves the time by itself while the voice moves its own
 * cursor from the same start at the same pitch. The voice is made at the first Play that reaches
 * the mixer; until then setters only store values, which Play hands over together.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/audio/audio_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool Refused(float value, const char* what) {
    if (std::isfinite(value)) return false;
    Log::Warning(std::string("Audio ") + what + " refused: " + std::to_string(value));
    return true;
}

}  // namespace

int AudioSource::Voice() {
    // 0 means no voice, as mixer ids start at 1. Without a service it stays 0 and a later Play
    // tries again.
    if (!voice_)
        if (auto* service = AudioService::Current()) voice_ = service->Mixer().CreateVoice();
    return voice_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Stopping first halts the old clip's voice and resets the time, so the old position is not
    // carried into the new clip.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (Refused(volume, "volume")) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto* s = AudioService::Current(); s && voice_) s->Mixer().SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    if (Refused(pitch, "pitch")) return;
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    if (auto* s = AudioService::Current(); s && voice_) s->Mixer().SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (auto* s = AudioService::Current(); s && voice_) s->Mixer().SetLoop(voice_, loop_);
}

void AudioSource::SetTime(float seconds) {
    if (Refused(seconds, "time")) return;
    double length = clip_ ? clip_->Length() : 0;
    // The lower bound matters to the mixer too, which tests its cursor only against the clip's
    // end.
    time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
    // A stopped source needs no seek, since Play passes time_ to the voice.
    if (auto* s = AudioService::Current(); s && voice_ && state_ != State::Stopped)
        s->Mixer().Seek(voice_, time_);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("An audio source that is disabled or inactive cannot play (" +
                     (GetGameObject() ? GetGameObject()->Path() : std::string("?")) + ")");
        return;
    }
    if (!clip_) return;
    // A paused voice still has its clip and cursor, so it goes on without a new Start.
    if (state_ == State::Paused) return UnPause();
    // Only a restart goes back to 0; a stopped source keeps a time set beforehand.
    if (state_ == State::Playing) time_ = 0;
    state_ = State::Playing;
    if (auto* s = AudioService::Current(); s && Voice())
        s->Mixer().Start(voice_, clip_, time_, volume_, pitch_, loop_);
}

void AudioSource::Stop() {
    if (state_ != State::Stopped)
        if (auto* s = AudioService::Current(); s && voice_) s->Mixer().Halt(voice_);
    state_ = State::Stopped;
    time_ = 0;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (auto* s = AudioService::Current(); s && voice_) s->Mixer().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (auto* s = AudioService::Current(); s && voice_) s->Mixer().SetPaused(voice_, false);
}

void AudioSource::Advance(float unscaledDelta) {
    if (state_ != State::Playing || !clip_) return;
    time_ += static_cast<double>(unscaledDelta) * pitch_;
    double length = clip_->Length();
    if (time_ < length) return;
    // A 2 s loop at 1.9 s with a delta of 0.1 s and pitch 2 reaches 2.1 and wraps to 0.1. An empty
    // clip stops even when looping, because fmod by 0 would make the time NaN.
    if (loop_ && length > 0) {
        time_ = std::fmod(time_, length);
    } else {
        state_ = State::Stopped;  // the voice runs out by itself
        time_ = 0;
    }
}

void AudioSource::Awake() {
    if (auto* s = AudioService::Current()) s->Add(std::static_pointer_cast<AudioSource>(shared_from_this()));
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    App* app = App::Current();
    // Current() would make a service if there were none, which a source being destroyed does not
    // need.
    auto* s = app ? app->FindService<AudioService>() : nullptr;
    if (s && voice_) s->Mixer().DestroyVoice(voice_);
    voice_ = 0;
}

float AudioListener::Volume() {
    auto* s = AudioService::Current();
    return s ? s->MasterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (auto* s = AudioService::Current()) s->SetMasterVolume(volume);
}

}  // namespace engine
