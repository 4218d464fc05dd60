/*
 * Two countdowns in ZUpdate drive this code: one spaces the looks at the screen width, the other
 * holds back the message after a change. The setters act on the window, the device and the player
 * data but leave the current orientation to CheckScreen, so a turn chosen in the game and a window
 * resized by hand reach the listeners by the same path. The current orientation and the listener
 * list are static, shared beyond the module object.
 */
#include "app/orientation/screen_rotate_module.h"

#include <algorithm>
#include <cmath>

#include "app/archive/archive.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "framework/entry/z.h"

namespace solitaire {

using engine::ScreenOrientation;

ActionList<ScreenOrientation> ScreenRotateModule::onScreenRotate;

void ScreenRotateModule::ZStart() {
    ZModule::ZStart();
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    _playerData = archive ? archive->playerData() : nullptr;
    if (_playerData) {
        _curScreenOrientation = _playerData->ScreenOrientation();
        switch (_curScreenOrientation) {
            case ScreenOrientation::AutoRotation:
                SetAuto();
                break;
            case ScreenOrientation::LandscapeLeft:
                SetScreenLandscape();
                break;
            case ScreenOrientation::Portrait:
                SetScreenPortrait();
                break;
            default:
                break;
        }
    } else {
        Zanvo::Z::LogWarning("ScreenRotateModule: no player preferences; the orientation follows the window");
    }
    // The setting may be AutoRotation, which is no screen shape. As _screen starts at 0, a screen
    // with any width counts as changed here, which replaces the setting by the real shape and arms
    // the first message.
    CheckScreen();
    _started = true;
}

void ScreenRotateModule::ZUpdate() {
    ZModule::ZUpdate();
    if (!_started) return;
    // The update that sends skips the countdown below. After a start that armed the message,
    // update 1 sends it and update 6 checks; a change seen there is sent on 7, and the next check
    // falls on 12.
    if (_msgDelay > 0) {
        --_msgDelay;
        if (_msgDelay == 0) {
            if (onScreenRotate.HasHandlers()) onScreenRotate.Invoke("onScreenRotate", _curScreenOrientation);
            return;
        }
    }
    if (_checkFrame > 0) {
        --_checkFrame;
        if (_checkFrame == 0) {
            CheckScreen();
            _checkFrame = 5;
        }
    }
}

void ScreenRotateModule::ZDestroy() {
    ZModule::ZDestroy();
    _started = false;
    // The list is static, so without this its handlers would outlive the module.
    onScreenRotate.Clear();
}

void ScreenRotateModule::CheckScreen() {
    auto* app = engine::App::Current();
    if (!app) return;
    const float w = static_cast<float>(app->ScreenWidth());
    const float h = static_cast<float>(app->ScreenHeight());
    if (w == _screen.x) return;
    _curScreenOrientation = w > h ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    _screen = {w, h};
    // Armed by a new width even if the orientation stays the same: 1280x720 becoming 1300x720
    // announces LandscapeLeft again.
    _msgDelay = 1;
}

void ScreenRotateModule::SetScreenPortrait() {
    FixOrientation(ScreenOrientation::Portrait);
    StoreSetting(ScreenOrientation::Portrait);
}

void ScreenRotateModule::SetScreenLandscape() {
    FixOrientation(ScreenOrientation::LandscapeLeft);
    StoreSetting(ScreenOrientation::LandscapeLeft);
}

void ScreenRotateModule::SetAuto() {
    if (auto* app = engine::App::Current())
        app->Service<engine::Device>().SetOrientation(ScreenOrientation::AutoRotation);
    StoreSetting(ScreenOrientation::AutoRotation);
}

// Keeps the longer side and derives the other: 1280x720 turned to portrait becomes 720x1280, and
// 1000x800 fixed to landscape becomes 1000x563 (562.5 rounded).
void ScreenRotateModule::FixOrientation(ScreenOrientation orientation) {
    auto* app = engine::App::Current();
    if (!app) return;
    const int w = app->ScreenWidth(), h = app->ScreenHeight();
    const int longSide = std::max(w, h);
    const int shortSide = static_cast<int>(std::lround(longSide * double(kPhoneShortSide) / kPhoneLongSide));
    const bool landscape = orientation == ScreenOrientation::LandscapeLeft;
    const int targetW = landscape ? longSide : shortSide;
    const int targetH = landscape ? shortSide : longSide;
    // A screen without a size is not resized, yet the device still gets the orientation.
    if (longSide > 0 && (targetW != w || targetH != h)) app->SetScreenSize(targetW, targetH);
    app->Service<engine::Device>().SetOrientation(orientation);
}

// Looks for the player data again if the start found none, so a later choice can still be stored.
void ScreenRotateModule::StoreSetting(ScreenOrientation orientation) {
    if (!_playerData)
        if (auto archive = Zanvo::Z::ArchiveModule<Archive>()) _playerData = archive->playerData();
    if (_playerData) _playerData->ScreenOrientation(orientation);
}

}  // namespace solitaire
