// ScreenRotateModule: the game's one answer to "portrait or landscape". At start it applies the player's
// orientation setting; from then on it looks at the screen every fifth update and, when the width changed,
// takes the new orientation (landscape only when wider than tall) and tells the listeners one update later.
//
// On the desktop the screen is the window: fixing an orientation turns the window to a phone's aspect in
// that orientation (its longer side kept); following the device leaves the window as the player sizes it.
#pragma once

#include <cstdint>
#include <memory>

#include "app/utilities/action_list.h"
#include "engine/core/math.h"
#include "engine/device/device.h"
#include "framework/core/z_module.h"

namespace solitaire {

class PlayerData;

class ScreenRotateModule : public Zanvo::ZModule {
public:
    // Raised one update after a change of the screen width was seen, with the new orientation.
    static ActionList<engine::ScreenOrientation> onScreenRotate;

    static engine::ScreenOrientation CurScreenOrientation() { return _curScreenOrientation; }
    static bool isPortiait() { return _curScreenOrientation == engine::ScreenOrientation::Portrait; }

    // These change the screen and the stored setting only; the next check sees the turn.
    void SetScreenPortrait();
    void SetScreenLandscape();
    void SetAuto();

    void ZStart() override;
    void ZUpdate() override;
    void ZDestroy() override;

    // The phone's width to height in portrait.
    static constexpr int kPhoneShortSide = 9, kPhoneLongSide = 16;

private:
    void CheckScreen();
    void FixOrientation(engine::ScreenOrientation orientation);
    void StoreSetting(engine::ScreenOrientation orientation);

    static inline engine::ScreenOrientation _curScreenOrientation = engine::ScreenOrientation::Unknown;

    engine::Vector2 _screen{0, 0};
    int32_t _msgDelay = 0;
    std::shared_ptr<PlayerData> _playerData;
    bool _started = false;
    int32_t _checkFrame = 5;
};

}  // namespace solitaire
