/*
 * Lays out a column whose step depends on how many cards it holds. UpdateSortPos derives the
 * current scale from oriSpacScale, the unshrunk scale of the last layout, stores it in the base
 * class and then lets the base fill the cache. Dealing takes its targets from that cache, so the
 * cards must have been added before GetDealTweens is called.
 */
#include "game/piles/card_site_slot.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/tween/tweens.h"
#include "game/cards/card.h"
#include "game/desk/table_orientation.h"

namespace solitaire {

CardSiteSlot::CardSiteSlot() : oriSpacScale(_spacingScale()) {}

void CardSiteSlot::OnScreenChanged(engine::Vector3 pos, float scale) {
    // Must come before the base call, which runs UpdateSortPos, and that reads oriSpacScale.
    oriSpacScale = scale;
    BaseSlot::OnScreenChanged(pos, scale);
}

int32_t CardSiteSlot::GetFitCount() {
    if (TableOrientation::IsLandscape()) return kLandscapeFitCount;
    auto* app = engine::App::Current();
    if (!app || app->ScreenWidth() <= 0) return 0;
    const float ratio = static_cast<float>(app->ScreenHeight()) / static_cast<float>(app->ScreenWidth());
    // Halves go to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(ratio / 1.777f * 12));
}

void CardSiteSlot::UpdateSortPos(bool clear) {
    const int32_t fit = GetFitCount();
    float scale = oriSpacScale;
    if (fit > 0 && slotCount() >= fit)
        scale = oriSpacScale - kShrinkPerCard * static_cast<float>(slotCount() - fit + 1);
    scale = std::max(scale, oriSpacScale * kMinSpacingFactor);
    // A new scale moves every card in the column, so extending the cached tail is not enough.
    if (scale != _spacingScale()) clear = true;
    _spacingScale(scale);
    if (TableOrientation::IsLandscape()) _spacingScale(_spacingScale() * kLandscapeSpacingFactor);
    BaseSlot::UpdateSortPos(clear);
}

std::vector<std::shared_ptr<engine::Tween>> CardSiteSlot::GetDealTweens(engine::Vector3 from) {
    std::vector<std::shared_ptr<engine::Tween>> tweens;
    for (int32_t i = 0; i < slotCount(); ++i) {
        const auto& card = _slotList[static_cast<size_t>(i)];
        card->SetTopOrder();
        card->SetPosition(from);
        tweens.push_back(engine::tween::Move(card->transform(), GetSortPos(i), kDealMoveTime));
    }
    return tweens;
}

void CardSiteSlot::FlipTopCard(bool toshow) {
    if (auto top = GetTopCard()) top->Flip(toshow, true);
}

void CardSiteSlot::GetCanMoveCards(CardList& list, bool& willFlip) const {
    auto codes = GetDataList();
    const int start = rules::GetCanMoveStart(codes, willFlip);
    // start must lie between 0 and the card count; the count itself gives an empty list.
    list.assign(_slotList.begin() + start, _slotList.end());
}

bool CardSiteSlot::IsAllShow() const {
    // An empty column counts as all shown.
    return std::all_of(_slotList.begin(), _slotList.end(), [](const auto& card) { return card->show(); });
}

}  // namespace solitaire
