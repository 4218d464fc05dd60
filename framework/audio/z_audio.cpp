/*
 * Turns an attached sound row into a loaded clip, a running source and at last a sleeping unit.
 * AttachClip starts the load, OnClipLoaded takes the result and calls Play, and ZUpdate then
 * carries the sound through its fades to its end. _config and _currentHandle together decide
 * whether a finished load still counts. Reset detaches the row and leaves the unit Sleeping.
 */
#include "framework/audio/z_audio.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "framework/audio/z_audio_module.h"
#include "framework/entry/z.h"

namespace Zanvo {
namespace {

// Halving from a volume of 1 passes this threshold after ten steps, as 1/1024 is about 0.00098.
constexpr float kSilence = 0.001f;
constexpr float kEndPitch = 0.1f;

}  // namespace

ZAudio::ZAudio(std::weak_ptr<ZAudioModule> module) : _module(std::move(module)) {
    auto entry = ZEntry::instance();
    auto host = entry ? entry->GetGameObject() : engine::Ref<engine::GameObject>();
    if (!host) {
        Z::LogError("ZAudio: there is no entry object to carry its sound source; the unit stays silent");
        return;
    }
    _sources = host->AddComponent<engine::AudioSource>();
    _sources->SetEnabled(false);
}

float ZAudio::targetVolume() const {
    if (!_config) return 1;
    auto module = _module.lock();
    if (!module) return _config->volume;
    float kind = _config->soundType == 0 ? module->music_volume() : module->effect_volume();
    return _config->volume * module->golbalVolume() * kind;
}

void ZAudio::AttachClip(const std::shared_ptr<AudioRowBase>& row) {
    if (!row || _isDestroyed) return;
    if (row == _config) {
        // A new request to play: a stop that came while loading no longer holds.
        _playWhenLoaded = true;
        Play(true);
        return;
    }
    if (_config) Reset();
    _config = row;
    // A unit from the pool plays its new row, whatever an earlier row's stop said.
    _playWhenLoaded = true;
    // A row with random 2500 goes on for draws of 0 to 2499, and one with 0 never plays. After a
    // lost draw the unit sleeps with the row still attached until Reset clears it.
    if (engine::Random::Global().Range(0, 10000) >= row->random) {
        _state = EAudioState::Sleeping;
        return;
    }
    // A negative count becomes the maximum of 9999 and 0 becomes 1, both written into the row
    // object itself.
    if (row->loopCount < 0) row->loopCount = kMaxLoopCount;
    row->loopCount = std::clamp(row->loopCount, int32_t{1}, kMaxLoopCount);
    if (_sources) _sources->SetLoop(row->loopCount > 1);
    _currentHandle = engine::AssetLoader::Get().LoadAssetAsync<engine::AudioClip>(row->path);
    _state = EAudioState::Loading;
    std::weak_ptr<ZLogic> weak = weak_from_this();
    // The weak pointer keeps a pending load from holding the unit alive; with the unit gone, the
    // callback releases the handle itself. _currentHandle is set beforehand because OnClipLoaded
    // compares against it.
    _currentHandle.Completed([weak](const engine::AssetHandle<engine::AudioClip>& handle) {
        auto self = std::static_pointer_cast<ZAudio>(weak.lock());
        if (self)
            self->OnClipLoaded(handle);
        else
            engine::AssetHandle<engine::AudioClip>(handle).Release();
    });
}

void ZAudio::OnClipLoaded(const engine::AssetHandle<engine::AudioClip>& handle) {
    engine::AssetHandle<engine::AudioClip> loaded = handle;
    // A load that ends after Reset, or after another row took its place, is dropped and released
    // here. Reset leaves this to the callback, since it releases only when the source holds a
    // clip.
    if (_isDestroyed || !_config || !(loaded == _currentHandle)) {
        loaded.Release();
        return;
    }
    auto clip = loaded.Result();
    if (!clip || !_sources) {
        _state = EAudioState::Sleeping;
        loaded.Release();
        return;
    }
    _sources->SetClip(clip);
    float length = clip->Length();
    // Fades that do not fit in one pass of the clip both become half of it: a 1 s clip with fades
    // of 0.8 s and 0.6 s gets 0.5 s for each.
    if (length < _config->fadeInTime + _config->fadeOutTime) {
        _config->fadeInTime = length / 2;
        _config->fadeOutTime = length / 2;
    }
    _state = EAudioState::Ready;
    if (_playWhenLoaded) Play(true);
}

void ZAudio::Play(bool rePlay) {
    // During a load the source has no clip, so an early call does nothing and OnClipLoaded starts
    // the sound.
    if (!_sources || !_sources->Clip()) return;
    _sources->SetEnabled(true);
    switch (_state) {
        case EAudioState::Ready:
            // Starts at the volume of its first frame, so a fade-in does not open with a click.
            _sources->SetVolume(_config && _config->fadeInTime > 0 ? 0.0f : targetVolume());
            if (!_sources->IsPlaying()) _sources->Play();
            _sources->SetTime(0);
            _totalPlayTime = 0;
            _state = EAudioState::Playing;
            break;
        case EAudioState::Playing:
            if (rePlay) {
                _sources->SetTime(0);
                _totalPlayTime = 0;
            }
            break;
        // The volume lowered by the fade is not restored here; the next Playing update sets it
        // from _totalPlayTime.
        case EAudioState::Stoping:
            if (!_sources->IsPlaying()) _sources->Play();  // resumes a paused source, starts a stopped one
            if (rePlay) {
                _sources->SetTime(0);
                _totalPlayTime = 0;
            }
            _state = EAudioState::Playing;
            break;
        default:
            break;
    }
    // Fading toward silence goes on frame by frame.
    if (_state == EAudioState::Stoping || _state == EAudioState::InsideSleeping ||
        _state == EAudioState::Pausing)
        NeedFrameIn(0);
}

void ZAudio::NeedFrameIn(double seconds) {
    if (auto* app = engine::App::Current()) app->RequestFrameIn(seconds);
}

// Stopping during a load does not cancel it: the clip still arrives and the unit waits in Ready
// until Play is called.
void ZAudio::Stop() {
    if (_state == EAudioState::Playing || _state == EAudioState::Pausing)
        _state = EAudioState::Stoping;
    else if (_state == EAudioState::Loading)
        _playWhenLoaded = false;
}

void ZAudio::Resume() {
    if (_state != EAudioState::Pausing) return;
    if (_sources) _sources->UnPause();
    _state = EAudioState::Playing;
}

void ZAudio::Reset() {
    Stop();
    if (_sources) {
        if (_sources->Clip()) {
            _currentHandle.Release();
            _sources->SetClip(nullptr);
        }
        _sources->SetPitch(1);
        _sources->SetEnabled(false);
    }
    _config = nullptr;
    _totalPlayTime = 0;
    _state = EAudioState::Sleeping;
}

bool ZAudio::FadeTowardSilence() {
    float volume = _sources->Volume();
    if (volume <= kSilence) return true;
    _sources->SetVolume(volume * 0.5f);
    return false;
}

void ZAudio::ZUpdate() {
    ZLogic::ZUpdate();
    const bool hasClip = _sources && _sources->Clip();
    switch (_state) {
        case EAudioState::Playing: {
            if (!hasClip || !_config) break;
            _totalPlayTime += engine::Time::UnscaledDeltaTime();
            const float t = _totalPlayTime;
            const float fadeIn = _config->fadeInTime;
            const float fadeOut = _config->fadeOutTime;
            // The length covers all loops, so the fades belong to the whole run and not to each
            // pass: a 3 s clip with loopCount 4 runs 12 s.
            const float length = _sources->Clip()->Length() * static_cast<float>(_config->loopCount);
            const float target = targetVolume();
            // A fade of 0 seconds (or less) is no fade.
            if (fadeIn > 0 && t <= fadeIn) {
                _sources->SetVolume(t / fadeIn * target);
                NeedFrameIn(0);
            } else if (fadeOut > 0 && t + fadeOut > length && t < length) {
                _sources->SetVolume((length - t) / fadeOut * target);
                NeedFrameIn(0);
            } else if (t >= length) {
                // A looping source does not end by itself, so the end is found by time, and
                // InsideSleeping then silences and stops it.
                _sources->SetPitch(kEndPitch);
                _state = EAudioState::InsideSleeping;
            } else {
                if (_sources->Volume() != target) _sources->SetVolume(target);
                // The next planned change is the start of the fade-out: a 12 s run with a 2 s
                // fade-out asks at t = 1 for a frame in 9 s.
                NeedFrameIn(length - std::max(fadeOut, 0.0f) - t);
            }
            break;
        }
        case EAudioState::Stoping:
            if (!hasClip || !FadeTowardSilence()) break;
            if (_sources->IsPlaying()) _sources->Stop();
            if (!_sources->IsPlaying()) _state = EAudioState::InsideSleeping;
            break;
        // Reset waits until the source is seen not playing; the Sleeping state it leaves is what
        // the module's ZUpdate looks for.
        case EAudioState::InsideSleeping:
            if (!hasClip || !_sources->IsPlaying()) {
                if (_sources) _sources->SetPitch(1);
                Reset();
            } else if (FadeTowardSilence()) {
                _sources->Stop();
            }
            break;
        case EAudioState::Pausing:
            if (hasClip && FadeTowardSilence()) _sources->Pause();
            break;
        default:
            break;
    }
}

void ZAudio::ZDestroy() {
    if (!_isDestroyed) {
        _currentHandle.Release();
        if (_sources) engine::DestroyImmediate(_sources);
        _sources = nullptr;
        _config = nullptr;
    }
    ZLogic::ZDestroy();
}

}  // namespace Zanvo
