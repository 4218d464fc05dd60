#include "game/effects/win_anim_player.h"

#include "app/orientation/screen_rotate_module.h"
#include "engine/core/routine.h"
#include "framework/entry/z_entry.h"

namespace solitaire {

std::shared_ptr<WinAnimPlayer> WinAnimPlayer::Make(std::shared_ptr<GameDesk> desk) {
    std::shared_ptr<WinAnimPlayer> player(new WinAnimPlayer());
    player->_dashAnim = DashWinAnim::Make(desk);
    player->_fireworkAnim = FireworkWinAnim::Make(desk);
    std::weak_ptr<WinAnimPlayer> weak = player;
    // The cards' end points belong to the old layout: a show ends with the rotation. It ends a frame later,
    // so that the game screen's own skip at the end of the rotation's frame, with its interstitial, comes
    // first.
    player->_rotateToken = ScreenRotateModule::onScreenRotate.Add([weak](engine::ScreenOrientation) {
        auto entry = Zanvo::ZEntry::instance();
        if (!entry) {
            if (auto self = weak.lock()) self->SkipWinAnim();
            return;
        }
        entry->StartRoutine([](std::weak_ptr<WinAnimPlayer> later) -> engine::Routine {
            co_await engine::NextFrame{};
            if (auto self = later.lock()) self->SkipWinAnim();
        }(weak));
    });
    return player;
}

WinAnimPlayer::~WinAnimPlayer() {
    Destroy();
}

std::shared_ptr<BaseWinAnim> WinAnimPlayer::ShowWinAnim(const BaseWinAnim::CardList& allCard,
                                                        std::function<void()> onEnd) {
    if (_destroyed) {
        if (onEnd) onEnd();
        return nullptr;
    }
    if (Choose(engine::Random::Global()) == 1)
        _curWinAnim = _fireworkAnim;
    else
        _curWinAnim = _dashAnim;
    _curWinAnim->PlayAnim(allCard, std::move(onEnd));
    return _curWinAnim;
}

bool WinAnimPlayer::SkipWinAnim() {
    if (!isPlaying()) return false;
    _curWinAnim->SkipAnim();
    return true;
}

void WinAnimPlayer::UpdateAnim() {
    if (_curWinAnim) _curWinAnim->UpdateAnim();
}

void WinAnimPlayer::Destroy() {
    if (_destroyed) return;
    _destroyed = true;
    if (_rotateToken) ScreenRotateModule::onScreenRotate.Remove(_rotateToken);
    _rotateToken = 0;
    if (_dashAnim) _dashAnim->Destroy();
    if (_fireworkAnim) _fireworkAnim->Destroy();
    _curWinAnim.reset();
}

}  // namespace solitaire
