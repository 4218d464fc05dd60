// CardSiteSlot: a tableau column. Its cards step down the table; a long column shrinks its step to stay
// on the screen, but never below a readable minimum. Anything face up may be lifted with what lies on it.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "game/data/card_data.h"
#include "game/piles/base_slot.h"

namespace solitaire {

class CardSiteSlot : public BaseSlot {
public:
    // The shrink per card at and beyond the fit count, and the least step scale, both of the base scale.
    static constexpr float kShrinkPerCard = 0.08f;
    static constexpr float kMinSpacingFactor = 0.35f;
    static constexpr float kLandscapeSpacingFactor = 0.6f;
    static constexpr int32_t kLandscapeFitCount = 8;
    static constexpr float kDealMoveTime = 0.2f;

    CardSiteSlot();

    rules::EPileKind kind() const override { return rules::EPileKind::Site; }
    engine::Vector3 _spacing() const override { return {0, -CardDefine::slotOffsetY, -0.01f}; }
    void OnScreenChanged(engine::Vector3 pos, float scale) override;
    void UpdateSortPos(bool clear) override;

    // One move tween per card, bottom first, each card placed at from and raised above the piles; the tweens
    // must be put in a sequence in this frame (the caller's) before they run.
    std::vector<std::shared_ptr<engine::Tween>> GetDealTweens(engine::Vector3 from);
    void FlipTopCard(bool toshow);
    // The face-up run on top, bottom to top; willFlip: taking all of it would expose a face-down card.
    void GetCanMoveCards(CardList& list, bool& willFlip) const;
    bool IsAllShow() const;
    // Cards the column holds at full spacing: 8 in landscape; in portrait 12 on a 16:9 screen, in
    // proportion to the screen's height over its width.
    static int32_t GetFitCount();

    float oriSpacScale = 1;
};

}  // namespace solitaire
