// BaseWinAnim: a show with all 52 cards before the victory screen. The controller makes each kind once
// and reuses it for every win; PlayAnim starts it over the cards (suit by suit, Ace to King, so the card of
// suit s and number n is at s x 13 + n - 1), and its end callback runs once, when the show has finished or
// been skipped.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"

namespace solitaire {

class Card;
class GameDesk;

class BaseWinAnim : public std::enable_shared_from_this<BaseWinAnim> {
public:
    using CardList = std::vector<std::shared_ptr<Card>>;
    static constexpr int kCardCount = 52;

    explicit BaseWinAnim(std::shared_ptr<GameDesk> desk) : _desk(std::move(desk)) {}
    virtual ~BaseWinAnim() = default;
    BaseWinAnim(const BaseWinAnim&) = delete;
    BaseWinAnim& operator=(const BaseWinAnim&) = delete;

    virtual bool isPlaying() const = 0;
    virtual void PlayAnim(const CardList& allCard, std::function<void()> onAnimEnd) = 0;
    // Ends the show at once; the end callback still runs.
    virtual void SkipAnim() = 0;
    // Once a frame while the controller shows the win.
    virtual void UpdateAnim() = 0;
    // Ends a running show as a skip does, then gives back the effect objects and the parent object.
    virtual void Destroy() = 0;

protected:
    // A named object under the desk object at world zero with identity rotation, in the desk's layer.
    engine::Ref<engine::GameObject> MakeEffectParent(const char* name) const;
    // The end callback, taken so that it runs once.
    static void RunOnce(std::function<void()>& callback);

    std::shared_ptr<GameDesk> _desk;
};

}  // namespace solitaire
