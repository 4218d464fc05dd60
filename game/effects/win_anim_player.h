// WinAnimPlayer: the controller's face of the win animations. It makes the dash and the fireworks once
// (when the controller starts) and, for each win, draws one of them (1 the fireworks, 0 the dash), plays
// it over the 52 cards and calls back once when the show has ended. A skip, a rotation of the screen or
// the player's end during a show ends it at once, the callback included.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/random.h"
#include "game/effects/dash_win_anim.h"
#include "game/effects/firework_win_anim.h"

namespace solitaire {

class WinAnimPlayer {
public:
    // After the desk has loaded.
    static std::shared_ptr<WinAnimPlayer> Make(std::shared_ptr<GameDesk> desk);
    ~WinAnimPlayer();
    WinAnimPlayer(const WinAnimPlayer&) = delete;
    WinAnimPlayer& operator=(const WinAnimPlayer&) = delete;

    // 1 the fireworks, 0 the dash, uniformly.
    static int Choose(engine::Random& random) { return random.Range(0, 2); }

    // Draws the show from the game's shared generator and plays it; the show it chose.
    std::shared_ptr<BaseWinAnim> ShowWinAnim(const BaseWinAnim::CardList& allCard,
                                             std::function<void()> onEnd);
    // True when a show was playing and has been ended (its callback has run); false when none played.
    bool SkipWinAnim();
    // Once a frame while the win is shown.
    void UpdateAnim();
    bool isPlaying() const { return _curWinAnim && _curWinAnim->isPlaying(); }
    // Ends a show and gives back every effect object; the player does nothing afterwards.
    void Destroy();

    const std::shared_ptr<DashWinAnim>& dashAnim() const { return _dashAnim; }
    const std::shared_ptr<FireworkWinAnim>& fireworkAnim() const { return _fireworkAnim; }
    const std::shared_ptr<BaseWinAnim>& curWinAnim() const { return _curWinAnim; }

private:
    WinAnimPlayer() = default;

    std::shared_ptr<DashWinAnim> _dashAnim;
    std::shared_ptr<FireworkWinAnim> _fireworkAnim;
    std::shared_ptr<BaseWinAnim> _curWinAnim;
    int _rotateToken = 0;
    bool _destroyed = false;
};

}  // namespace solitaire
