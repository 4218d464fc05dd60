// ZAudio: one playing unit of the audio module. It owns a sound source on the entry object's scene object,
// loads the clip of its attached audio row by address and runs the row's fades and loops frame by frame.
//
// States: Sleeping -> Loading (row attached, chance drawn) -> Ready (clip loaded) -> Playing ->
// InsideSleeping (every loop played, or after Stoping) -> Sleeping (reset). Stop sends Playing to Stoping,
// which fades to silence by halving the volume each frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/asset_handle.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/core/z_logic.h"
#include "framework/sheets/audio_row_base.h"

namespace Zanvo {

class ZAudioModule;

enum class EAudioState : int32_t {
    Loading = 0,
    Ready = 1,
    Playing = 2,
    // No operation enters it.
    Pausing = 3,
    Stoping = 4,
    InsideSleeping = 5,
    Sleeping = 6,
};

class ZAudio : public ZLogic {
public:
    // The module whose volumes scale this unit; none plays at the row's own volume.
    explicit ZAudio(std::weak_ptr<ZAudioModule> module = {});

    const std::shared_ptr<AudioRowBase>& config() const { return _config; }
    EAudioState state() const { return _state; }
    // 1 without a row; else the row's volume x the global volume x the music volume (sound type 0) or the
    // effect volume (any other sound type).
    float targetVolume() const;
    const engine::Ref<engine::AudioSource>& source() const { return _sources; }

    // The row already attached replays; another one replaces it and, when its chance is drawn, starts
    // loading its clip.
    void AttachClip(const std::shared_ptr<AudioRowBase>& row);
    void Play(bool rePlay);
    void Stop();
    void Resume();

    void ZUpdate() override;
    // Releases the clip and destroys the sound source.
    void ZDestroy() override;
    virtual void Reset();

    static constexpr int32_t kMaxLoopCount = 9999;

private:
    void OnClipLoaded(const engine::AssetHandle<engine::AudioClip>& handle);
    // Halves the volume while it is above the silence threshold; true once it is silent.
    bool FadeTowardSilence();
    // Asks the frame loop for a frame within the seconds (the next fade step or change of volume).
    static void NeedFrameIn(double seconds);

    std::weak_ptr<ZAudioModule> _module;
    engine::Ref<engine::AudioSource> _sources;
    std::shared_ptr<AudioRowBase> _config;
    float _totalPlayTime = 0;
    bool _playWhenLoaded = true;
    EAudioState _state = EAudioState::Sleeping;
    engine::AssetHandle<engine::AudioClip> _currentHandle;
};

}  // namespace Zanvo
