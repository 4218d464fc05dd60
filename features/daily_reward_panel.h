// DailyRewardPanel: the pop-up of the daily login reward: today's and tomorrow's reward sets in up to three
// slots each, the coin count, the countdown to tomorrow and the receive button. Receiving grants today's
// set, plays the receive animation on today's slots and then the unlock on tomorrow's, and the pop-up
// closes itself at the third one-second tick after. Nothing in the game opens it; it works when opened
// through the UI module without arguments (the command line's --open-panel does).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/records/item_data.h"
#include "app/ui/portrait_landscape_panel.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "features/daily_reward/daily_reward_item.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class DailyRewardModule;

class DailyRewardPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> today_text;
    // Three slot children each.
    engine::Ref<engine::GameObject> today_content;
    engine::Ref<engine::Text> tomorrow_text;
    engine::Ref<engine::GameObject> tomorrow_content;
    engine::Ref<engine::Text> tomorrow_cd_text;
    engine::Ref<engine::Button> receive_button;
    engine::Ref<engine::Text> receive_text;
    engine::Ref<engine::Text> coin_text;

    ENGINE_FIELDS(title_text, close_button, today_text, today_content, tomorrow_text, tomorrow_content,
                  tomorrow_cd_text, receive_button, receive_text, coin_text)

    static void RegisterType();
};

class DailyRewardPanel : public PortraitLandscapePanel<DailyRewardPanelView> {
public:
    static constexpr int32_t kSlotCount = 3;
    static constexpr int32_t kAutoCloseTicks = 3;

    DailyRewardPanel();

    void ZStart() override;
    void ZUpdate() override;
    void ZDestroy() override;
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Close(bool direct) override;

    bool autoClose() const { return _autoClose; }
    // The slots of a view: today's, then tomorrow's.
    const std::vector<std::shared_ptr<DailyRewardItem>>& TodayItems(
        const engine::Ref<DailyRewardPanelView>& v) const;
    const std::vector<std::shared_ptr<DailyRewardItem>>& TomorrowItems(
        const engine::Ref<DailyRewardPanelView>& v) const;

    void InitData();
    void UpdateTime();
    void OnClickReceive();
    void OnClickClose();
    void OnDayCross();
    void OnItemChanged(EItem item, int32_t oldCount, int32_t newCount);

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<DailyRewardPanelView>& view) override;
    void RefreshView(const engine::Ref<DailyRewardPanelView>& oldView,
                     const engine::Ref<DailyRewardPanelView>& newView) override;

private:
    struct ViewSlots {
        engine::Ref<DailyRewardPanelView> owner;
        std::vector<std::shared_ptr<DailyRewardItem>> today;
        std::vector<std::shared_ptr<DailyRewardItem>> tomorrow;
    };

    void BindView(bool on);
    void Listen(bool on);
    void TomorrowUnlock();
    void SetInput(bool on);
    const ViewSlots* SlotsOf(const engine::Ref<DailyRewardPanelView>& v) const;

    std::shared_ptr<DailyRewardModule> _module;
    std::vector<ViewSlots> _slots;
    bool _autoClose = false;
    float _updateTimer = 1;
    int32_t _autoCloseCount = kAutoCloseTicks;
};

}  // namespace solitaire
