/*
 * Plays sheet rows by id and recycles the units that carry them. Play records the row in both
 * _playingSoundEffectDict and _playingSoundEffectConfigList, which must be changed together, then
 * hands it to the single music unit or to an effect unit, pooled or new. A unit is on the drive
 * list while in use. ZUpdate collects units that have fallen asleep, while Clean takes them back
 * at once.
 */
#include "framework/audio/z_audio_module.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "framework/archive/e_player_prefs.h"
#include "framework/entry/z.h"

namespace Zanvo {
namespace {

constexpr uint8_t kEffect = 1;

float StoredVolume(EPlayerPrefs key) {
    auto* app = engine::App::Current();
    return app ? app->Store().GetFloat(PlayerPrefsKey(key), 1.0f) : 1.0f;
}

// A whole number with optional white space around it and an optional sign.
bool ParseWhole(std::string_view text, int& out) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so the plus is removed by hand; the second
    // check then refuses "+-5".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && res.ec == std::errc() && res.ptr == text.data() + text.size();
}

}  // namespace

ZAudioModule::ZAudioModule()
    : _globalVolume(StoredVolume(EPlayerPrefs::Global_volume)),
      _music_volume(StoredVolume(EPlayerPrefs::Music_volume)),
      _effect_volume(StoredVolume(EPlayerPrefs::Effect_volume)) {
    auto entry = ZEntry::instance();
    if (auto host = entry ? entry->GetGameObject() : engine::Ref<engine::GameObject>())
        _globalListener = host->GetOrAddComponent<engine::AudioListener>();
}

int ZAudioModule::EffectCap(const AudioRowBase& row) {
    int cap = 1;
    // A failed parse returns a literal 1 because cap may already be overwritten: for "3x" the 3 is
    // stored before the leftover x is noticed.
    if (row.typeParams.empty() || !ParseWhole(row.typeParams.front(), cap) || cap < 1) return 1;
    return cap;
}

void ZAudioModule::golbalVolume(float value) {
    // A NaN would pass through std::clamp unchanged and reach the store, so it is refused first.
    if (!std::isfinite(value)) {
        Z::LogWarning("ZAudioModule: a global volume of " + std::to_string(value) + " is refused");
        return;
    }
    if (value == _globalVolume) return;
    _globalVolume = std::clamp(value, 0.0f, 1.0f);
    if (auto* app = engine::App::Current())
        app->Store().SetFloat(PlayerPrefsKey(EPlayerPrefs::Global_volume), _globalVolume);
}

std::shared_ptr<ZAudio> ZAudioModule::NewUnit() {
    return Make<ZAudio>(std::weak_ptr<ZAudioModule>(SharedSelf<ZAudioModule>()));
}

const std::vector<std::shared_ptr<ZAudio>>& ZAudioModule::UnitsOf(
    const std::shared_ptr<AudioRowBase>& row) const {
    static const UnitList kNone;
    auto it = _playingSoundEffectDict.find(row.get());
    return it != _playingSoundEffectDict.end() ? it->second : kNone;
}

std::shared_ptr<ZAudio> ZAudioModule::Play(int configID) {
    if (_isDestroyed) return nullptr;
    auto row = Z::RowData<AudioRowBase>(configID);
    if (!row) return nullptr;
    // Music rows are recorded too, with a unit list that stays empty, because the music unit is
    // held only in _currentMusic.
    if (!_playingSoundEffectDict.count(row.get())) {
        _playingSoundEffectDict[row.get()];
        _playingSoundEffectConfigList.push_back(row);
    }
    if (row->soundType != kEffect) {
        if (!_currentMusic) {
            _currentMusic = NewUnit();
            AddToDirveList(_currentMusic);
        }
        _currentMusic->AttachClip(row);
        return _currentMusic;
    }
    auto& units = _playingSoundEffectDict[row.get()];
    if (static_cast<int>(units.size()) < EffectCap(*row)) {
        std::shared_ptr<ZAudio> unit;
        if (!_idleAudioUnitList.empty()) {
            unit = _idleAudioUnitList.front();
            _idleAudioUnitList.erase(_idleAudioUnitList.begin());
        } else {
            unit = NewUnit();
        }
        units.push_back(unit);
        AddToDirveList(unit);
        // If the row's chance is lost here, the returned unit is already Sleeping, and the next
        // ZUpdate puts it back in the pool.
        unit->AttachClip(row);
        return unit;
    }
    // At the cap only a Ready unit can start: one whose clip loaded after a Stop had cancelled its
    // playing. With a cap of 2 and both units Playing, the result is null.
    for (const auto& unit : units) {
        if (unit->state() != EAudioState::Ready) continue;
        unit->Play(true);
        return unit;
    }
    return nullptr;
}

// The result is a copy of the list, so Clean can walk it while ReleaseRow erases rows from the
// original.
template <class Match>
std::vector<std::shared_ptr<AudioRowBase>> ZAudioModule::PlayedRows(Match&& match) const {
    std::vector<std::shared_ptr<AudioRowBase>> rows;
    for (const auto& row : _playingSoundEffectConfigList)
        if (match(*row)) rows.push_back(row);
    return rows;
}

void ZAudioModule::Stop(int configID, bool except) {
    if (!except && _currentMusic && _currentMusic->config() && _currentMusic->config()->key == configID) {
        _currentMusic->Stop();
        return;
    }
    // The comparison with except inverts the match: false picks the row with this id, true picks
    // the rows with other ids.
    auto rows = PlayedRows([&](const AudioRowBase& row) { return (row.key == configID) != except; });
    for (const auto& row : rows)
        for (const auto& unit : UnitsOf(row))
            unit->Stop();
}

// Effect units are reset right after Stop, so their sound is cut without the fade. A matching
// music unit is only stopped and fades out through its own updates.
void ZAudioModule::Clean(int configID, bool except) {
    Stop(configID, except);
    auto rows = PlayedRows([&](const AudioRowBase& row) { return (row.key == configID) != except; });
    for (const auto& row : rows)
        ReleaseRow(row);
}

void ZAudioModule::ReleaseRow(const std::shared_ptr<AudioRowBase>& row) {
    auto it = _playingSoundEffectDict.find(row.get());
    if (it != _playingSoundEffectDict.end()) {
        // The units are moved out first, because erasing the entry destroys its list.
        UnitList units = std::move(it->second);
        _playingSoundEffectDict.erase(it);
        for (const auto& unit : units) {
            unit->Reset();
            _idleAudioUnitList.push_back(unit);
        }
        RemoveFromDirveList(std::vector<ZLogicPtr>(units.begin(), units.end()));
    }
    std::erase(_playingSoundEffectConfigList, row);
}

void ZAudioModule::ZUpdate() {
    ZModule::ZUpdate();
    for (size_t i = 0; i < _playingSoundEffectConfigList.size();) {
        const auto row = _playingSoundEffectConfigList[i];
        auto it = _playingSoundEffectDict.find(row.get());
        bool removed = false;
        if (it != _playingSoundEffectDict.end()) {
            auto& units = it->second;
            for (size_t j = 0; j < units.size();) {
                if (units[j]->state() != EAudioState::Sleeping) {
                    ++j;
                    continue;
                }
                auto unit = units[j];
                units.erase(units.begin() + static_cast<std::ptrdiff_t>(j));
                // A unit that slept through a lost draw or a failed load still has its row.
                // Without this Reset, AttachClip would take the same row for a replay and neither
                // draw nor load again.
                unit->Reset();
                _idleAudioUnitList.push_back(unit);
                RemoveFromDirveList({unit});
                removed = true;
            }
            // Only a row that lost its last unit in this pass is forgotten, so music rows with
            // their empty lists stay. The index is not advanced, as the next row has moved into
            // this place.
            if (removed && units.empty()) {
                _playingSoundEffectDict.erase(it);
                _playingSoundEffectConfigList.erase(_playingSoundEffectConfigList.begin() +
                                                    static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
    if (_currentMusic && _currentMusic->state() == EAudioState::Sleeping) {
        // The next music row gets a new unit; this one gives its sound source back.
        auto music = std::move(_currentMusic);
        RemoveFromDirveList({music});
        music->ZDestroy();
    }
}

void ZAudioModule::ZDestroy() {
    if (!_isDestroyed) {
        // This moves the units of the rows with a key other than 0 into the idle pool, where the
        // next loop destroys them. Units of a row with key 0 stay in the dictionary and are
        // destroyed by the loop after that.
        Clean(0, true);
        for (const auto& unit : _idleAudioUnitList)
            if (!unit->isDestroyed()) unit->ZDestroy();
        _idleAudioUnitList.clear();
        for (const auto& row : _playingSoundEffectConfigList)
            for (const auto& unit : UnitsOf(row))
                if (!unit->isDestroyed()) unit->ZDestroy();
        _playingSoundEffectDict.clear();
        _playingSoundEffectConfigList.clear();
        if (_currentMusic && !_currentMusic->isDestroyed()) _currentMusic->ZDestroy();
        _currentMusic = nullptr;
    }
    ZModule::ZDestroy();
}

}  // namespace Zanvo
