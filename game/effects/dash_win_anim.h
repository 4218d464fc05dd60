// DashWinAnim: the dash. Suit by suit and King to Ace, the cards drop one after another to the bottom edge
// (eased by the dash curve asset) while flying off a side of the screen, each trailing particles that show
// its face. The four Kings start at 0.5, 0.8, 1.1 and 1.4 s, each lower rank 0.5 s later; a card flies
// for 2 to 4 s, so the show lasts at most 11.4 s.
#pragma once

#include <map>

#include "engine/assets/asset_handle.h"
#include "engine/tween/sequence.h"
#include "game/effects/base_win_anim.h"
#include "game/effects/card_dash_effect.h"
#include "game/effects/tween_curve_scriptable_object.h"

namespace solitaire {

class DashWinAnim final : public BaseWinAnim {
public:
    static constexpr float kLeadTime = 0.1f;
    static constexpr float kSuitStep = 0.3f;
    static constexpr float kRankStep = 0.5f;
    static constexpr float kMinDuration = 2, kMaxDuration = 4;

    // Makes "cardDash" under the desk object with the 52 trail effects and asks for the curve asset.
    static std::shared_ptr<DashWinAnim> Make(std::shared_ptr<GameDesk> desk);
    explicit DashWinAnim(std::shared_ptr<GameDesk> desk);

    bool isPlaying() const override;
    // Refused with an error while a show runs (the new callback is dropped).
    void PlayAnim(const CardList& allCard, std::function<void()> onAnimEnd) override;
    // Every card jumps to its end point off the screen.
    void SkipAnim() override;
    void UpdateAnim() override {}
    void Destroy() override;

    const std::vector<std::shared_ptr<CardDashEffect>>& effectList() const { return _effectList; }
    const engine::Ref<engine::GameObject>& effParent() const { return _effParent; }
    // The curve in use; null until the asset arrives (the default easing serves till then).
    std::shared_ptr<const engine::AnimationCurve> winDashYCurve() const;

private:
    void OnAnimComplete();

    engine::Ref<engine::GameObject> _effParent;
    engine::AssetHandle<TweenCurveScriptableObject> _tweenCurveHandle;
    std::vector<std::shared_ptr<CardDashEffect>> _effectList;
    std::map<int32_t, std::shared_ptr<CardDashEffect>> _code2EffectDict;
    std::function<void()> _onAnimEndCallback;
    std::shared_ptr<engine::Sequence> _seq;
};

}  // namespace solitaire
