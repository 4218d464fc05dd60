// ThemePanel: the themes of the table background, the card fronts and the card backs, one list at a time
// behind three exclusive toggles; a touch on a theme opens its preview. It shows the coin count and offers
// 100 coins for a rewarded video. Opened on its own (from the game or the settings, with the kind to show)
// it shows its close button and its info area reaches down to where the tab menu's bar would be.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/records/item_data.h"
#include "app/records/theme_data.h"
#include "app/ui/loop_scroll_rect.h"
#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "features/themes/theme_group_com.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class ThemePanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> video_button;
    engine::Ref<engine::Text> video_text;
    engine::Ref<engine::RectTransform> info_rect;
    engine::Ref<engine::Toggle> bg_toggle;
    engine::Ref<engine::Toggle> cardFront_toggle;
    engine::Ref<engine::Toggle> cardBack_toggle;
    engine::Ref<engine::Text> bg_text;
    engine::Ref<engine::Text> cardFront_text;
    engine::Ref<engine::Text> cardBack_text;
    engine::Ref<LoopScrollRect> bg_list;
    engine::Ref<LoopScrollRect> cardFront_list;
    engine::Ref<LoopScrollRect> cardBack_list;
    engine::Ref<engine::Button> coin_button;
    engine::Ref<engine::Text> coin_text;
    engine::Ref<engine::Button> close_button;

    ENGINE_FIELDS(title_text, video_button, video_text, info_rect, bg_toggle, cardFront_toggle,
                  cardBack_toggle, bg_text, cardFront_text, cardBack_text, bg_list, cardFront_list,
                  cardBack_list, coin_button, coin_text, close_button)

    static void RegisterType();
};

class ThemePanel : public PortraitLandscapePanel<ThemePanelView> {
public:
    static constexpr int kVideoCoins = 100;
    // How much the info areas grow when the screen is opened on its own.
    static constexpr float PinfoY = 200;
    static constexpr float LinfoY = 300;

    ThemePanel();

    const std::shared_ptr<ThemeGroupCom>& bgCom() const { return _bgCom; }
    const std::shared_ptr<ThemeGroupCom>& cardFrontCom() const { return _cardFrontCom; }
    const std::shared_ptr<ThemeGroupCom>& cardBackCom() const { return _cardBackCom; }

    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Closed() override;

    void SwithThemeType(EThemeType type);
    void OnSelectBG(bool isOn);
    void OnSelectCardFront(bool isOn);
    void OnSelectCardBack(bool isOn);
    void OnClickClose();
    void OnClickCoin() {}
    void OnClickCoinAds();
    void OnGetCoin(bool isComplete);
    void OnItemChanged(EItem item, int32_t before, int32_t after);

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<ThemePanelView>& view) override;
    void RefreshView(const engine::Ref<ThemePanelView>& fromView,
                     const engine::Ref<ThemePanelView>& toView) override;

private:
    void BindView(bool on);
    std::shared_ptr<ThemeGroupCom> GetOrNewGroup(EThemeType type, const engine::Ref<LoopScrollRect>& list);
    void GrowInfoAreas(bool grow);
    void ShowCoins();
    bool MenuOpen() const;

    std::vector<std::pair<engine::Ref<LoopScrollRect>, std::shared_ptr<ThemeGroupCom>>> comDict;
    std::shared_ptr<ThemeGroupCom> _bgCom;
    std::shared_ptr<ThemeGroupCom> _cardFrontCom;
    std::shared_ptr<ThemeGroupCom> _cardBackCom;
    bool _infoGrown = false;
    int _itemToken = 0;
};

}  // namespace solitaire
