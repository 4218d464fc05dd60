// ZAudioModule: every sound of the game is a row of the audio sheet played by its id. Music plays on one
// music unit; effects play on pooled units, at most the row's cap of them at once per row. Every unit's
// volume is scaled by the global volume and the music or effect volume of the settings store.
//
// Units that fall asleep go back to the idle pool at the module's next frame pass, so repeated effects make
// no new objects once the pool has grown to the most effects heard at once.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "framework/audio/z_audio.h"
#include "framework/core/z_module.h"

namespace Zanvo {

class ZAudioModule : public ZModule {
public:
    // Reads the three volumes from the settings store (1 when absent) and finds or adds the listener on
    // the entry object's scene object.
    ZAudioModule();

    // The unit that plays the row, or null: no such row, or an effect row at its cap whose units are all
    // busy (a sound still playing is never cut).
    std::shared_ptr<ZAudio> Play(int configID);
    // Without except: the music unit when its row has this id, else every effect unit of the row. With
    // except: every effect unit of every other played row.
    void Stop(int configID, bool except);
    // Stop, then the units of the same rows go back to the idle pool and the rows are forgotten.
    virtual void Clean(int configID, bool except);

    float golbalVolume() const { return _globalVolume; }
    // Clamped to 0..1 and written to the store; the same value again does nothing.
    void golbalVolume(float value);
    float music_volume() const { return _music_volume; }
    float effect_volume() const { return _effect_volume; }

    void ZUpdate() override;
    void ZDestroy() override;

    // For inspection.
    const std::vector<std::shared_ptr<ZAudio>>& idleAudioUnitList() const { return _idleAudioUnitList; }
    const std::vector<std::shared_ptr<AudioRowBase>>& playingSoundEffectConfigList() const {
        return _playingSoundEffectConfigList;
    }
    // The effect units of a played row (empty for music rows and rows not played).
    const std::vector<std::shared_ptr<ZAudio>>& UnitsOf(const std::shared_ptr<AudioRowBase>& row) const;
    const std::shared_ptr<ZAudio>& currentMusic() const { return _currentMusic; }

    // An effect row's cap: typeParams[0] as an integer, 1 when missing, not an integer or below 1.
    static int EffectCap(const AudioRowBase& row);

private:
    using UnitList = std::vector<std::shared_ptr<ZAudio>>;

    std::shared_ptr<ZAudio> NewUnit();
    // Resets the units of the row, returns them to the pool and forgets the row.
    void ReleaseRow(const std::shared_ptr<AudioRowBase>& row);
    template <class Match>
    std::vector<std::shared_ptr<AudioRowBase>> PlayedRows(Match&& match) const;

    float _globalVolume = 1;
    float _music_volume = 1;
    float _effect_volume = 1;
    engine::Ref<engine::AudioListener> _globalListener;
    UnitList _idleAudioUnitList;
    std::unordered_map<const AudioRowBase*, UnitList> _playingSoundEffectDict;
    std::vector<std::shared_ptr<AudioRowBase>> _playingSoundEffectConfigList;
    std::shared_ptr<ZAudio> _currentMusic;
};

}  // namespace Zanvo
