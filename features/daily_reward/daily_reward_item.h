// DailyRewardItem: one reward slot of the daily reward pop-up: the reward's icon filling the slot's width,
// its caption, a dark mask over a reward that cannot be taken now (today's once received, tomorrow's before
// today's receipt) and the received mark; with the receive and unlock animations.
#pragma once

#include <memory>

#include "app/records/daily_reward_data.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/objects/z_game_object.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class DailyRewardItemView : public Zanvo::ZView {
public:
    engine::Ref<engine::Image> icon_image;
    engine::Ref<engine::GameObject> caption;
    engine::Ref<engine::Text> caption_text;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::Image> mask_image;
    engine::Ref<engine::GameObject> received_mark;

    ENGINE_FIELDS(icon_image, caption, caption_text, mask, mask_image, received_mark)

    static void RegisterType();
};

class DailyRewardItem : public Zanvo::ZGameObject {
public:
    static constexpr float kMaskAlpha = 0.7f;

    explicit DailyRewardItem(const engine::Ref<engine::GameObject>& slot);

    void ZStart() override;
    void ZDestroy() override;

    const engine::Ref<DailyRewardItemView>& view() const { return _itemView; }
    bool active() const;
    void SetActive(bool on);
    void SetItem(const std::shared_ptr<engine::SpriteAtlas>& atlas, const DailyRewardItemData& data,
                 bool today, bool received);
    // The icon as wide as its parent, its aspect kept.
    void FixIconSize();
    // The received mark grows in and the mask fades in; none for a hidden slot.
    std::shared_ptr<engine::Sequence> PlayReceive();
    // The mask fades out while the icon pulses, after a delay by the slot's place among its siblings.
    std::shared_ptr<engine::Sequence> Unlock();

private:
    engine::Ref<DailyRewardItemView> _itemView;
};

}  // namespace solitaire
