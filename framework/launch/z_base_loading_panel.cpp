/*
 * Moves the shown rate towards a target once per update and logs when either reaches another
 * tenth. The target is read from the game machine's trunk state, and while the bar is behind it
 * another frame is requested. Open resets the rates for a new run. ZLaunchPanel first lets the
 * base class refresh the target and then adds to a stored launch count, which Opened arms again.
 */
#include "framework/launch/z_base_loading_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "framework/archive/e_player_prefs.h"
#include "framework/archive/z_archive_module.h"
#include "framework/core/z_state_machine.h"
#include "framework/entry/z.h"
#include "framework/launch/z_progress_state.h"

namespace Zanvo {

void ZBaseLoadingPanel::Open(bool direct, const ZPanelArgs& args) {
    ZPanel::Open(direct, args);
    _targetRate = 0;
    _currentRate = 0;
    // Below any real tenth, so that the first value, tenth 0, is logged too.
    loggedTenths_ = -1;
    loggedTargetTenths_ = -1;
}

namespace {

void LogRate(const char* what, float rate) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %.2f", what, rate);
    engine::Log::Info(text);
}

}  // namespace

void ZBaseLoadingPanel::ZUpdate() {
    ZPanel::ZUpdate();
    auto machine = Z::GameMachine();
    // Without a progress state the last target stays, and the bar goes on moving to it.
    if (auto state = machine ? std::dynamic_pointer_cast<ZProgressState>(machine->trunkState()) : nullptr) {
        _targetRate = state->progress();
        int tenths = static_cast<int>(std::floor(_targetRate * 10));
        if (tenths != loggedTargetTenths_) LogRate("loading bar target", _targetRate);
        loggedTargetTenths_ = tenths;
    }
    // A full bar is final: a lower target no longer pulls it back until Open resets it.
    if (_currentRate >= 1) return;
    // The floor of 0.002 keeps the bar moving if an override returns 0. From 0.50 with step 0.01,
    // a target of 0.505 stops it at 0.505, and a target of 0.3 drops it there at once.
    _currentRate = std::min(_currentRate + std::max(0.002f, step_by_step_rate()), _targetRate);
    // The bar crawls toward its target frame by frame.
    if (_currentRate < _targetRate)
        if (auto* app = engine::App::Current()) app->RequestFrame();
    // Snapping gives an exact 1, which the comparisons with 1 here rely on.
    if (_currentRate > 0.999f) _currentRate = 1;
    int tenths = static_cast<int>(std::floor(_currentRate * 10));
    if (tenths > loggedTenths_) LogRate("loading bar", _currentRate);
    loggedTenths_ = std::max(loggedTenths_, tenths);
    if (_currentRate == 1) engine::Log::Info("loading bar full: exactly 1");
}

ZLaunchPanel::ZLaunchPanel(std::string address) : ZBaseLoadingPanel(std::move(address), true, kFixDepth) {}

void ZLaunchPanel::Opened() {
    ZBaseLoadingPanel::Opened();
    _doStstistics = false;
}

void ZLaunchPanel::ZUpdate() {
    ZBaseLoadingPanel::ZUpdate();
    // This tests the target and not the bar, so the launch is counted while the bar may still be
    // moving.
    if (_doStstistics || !engine::Approximately(_targetRate, 1)) return;
    // Set before the app is looked up, so there is one attempt per opening.
    _doStstistics = true;
    auto* app = engine::App::Current();
    if (!app) return;
    auto archive = Z::ArchiveModule();
    // Without an archive module the key is put together here from the app version.
    std::string key = archive ? archive->currentVersionCompleteLaunchTimesKey()
                              : ZArchiveModule::CurrentAppVersion() +
                                    PlayerPrefsKey(EPlayerPrefs::CurrentVersionCompleteLaunchTime);
    // The stored number may be anything; at the largest int the count stays there.
    int count = app->Store().GetInt(key, 0);
    if (count < INT32_MAX) ++count;
    app->Store().SetInt(key, count);
    engine::Log::Info("completed launches of this version: " + std::to_string(count));
}

}  // namespace Zanvo
