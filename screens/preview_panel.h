// PreviewPanel: one theme on a mock table before the player takes it: the table background, a card back and
// four sample cards, the previewed theme in its own place and the themes in use everywhere else. A locked
// theme is bought with coins, earned with a rewarded video or explained as a level reward; an owned one is
// set in use. The opener passes a PreviewArg (as std::shared_ptr<PreviewArg>).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/records/item_data.h"
#include "app/records/theme_data.h"
#include "app/ui/portrait_landscape_panel.h"
#include "engine/assets/asset_handle.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"
#include "screens/card_front_preview_item.h"

namespace solitaire {

class PreviewArg {
public:
    PreviewArg(EThemeType type_, std::shared_ptr<IThemeDataDict> dataDict_, std::shared_ptr<IThemeData> data_,
               std::function<void()> closeCallBack_)
        : type(type_),
          dataDict(std::move(dataDict_)),
          data(std::move(data_)),
          closeCallBack(std::move(closeCallBack_)) {}

    EThemeType type;
    std::shared_ptr<IThemeDataDict> dataDict;
    std::shared_ptr<IThemeData> data;
    // Run when the preview closes; may be empty.
    std::function<void()> closeCallBack;
};

class PreviewPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Image> bg_image;
    // Its children are the sample cards, each with a cardFrontPreviewItemView.
    engine::Ref<engine::GameObject> card_container;
    engine::Ref<engine::Image> cardBack_image;
    engine::Ref<engine::Button> set_button;
    engine::Ref<engine::Text> set_text;
    engine::Ref<engine::Button> cancel_button;
    engine::Ref<engine::Text> cancel_text;
    engine::Ref<engine::Text> coin_text;
    engine::Ref<engine::Button> buy_button;
    engine::Ref<engine::Text> buy_text;
    engine::Ref<engine::GameObject> coin_icon;
    engine::Ref<engine::GameObject> level_icon;
    engine::Ref<engine::GameObject> video_icon;
    engine::Ref<engine::Text> level_text;
    engine::Ref<engine::Text> price_text;

    ENGINE_FIELDS(bg_image, card_container, cardBack_image, set_button, set_text, cancel_button, cancel_text,
                  coin_text, buy_button, buy_text, coin_icon, level_icon, video_icon, level_text, price_text)

    static void RegisterType();
};

class PreviewPanel : public PortraitLandscapePanel<PreviewPanelView> {
public:
    PreviewPanel();

    const std::shared_ptr<PreviewArg>& arg() const { return _arg; }
    const std::vector<std::shared_ptr<CardFrontPreviewItem>>& curItemList() const { return _curItemList; }
    const std::shared_ptr<engine::Sprite>& bgSprite() const { return _bgSprite; }
    // The themes the mock table shows: background, card back, card front.
    int32_t shownBgId() const { return _shownBg; }
    int32_t shownBackId() const { return _shownBack; }
    int32_t shownFrontId() const { return _shownFront; }

    void ZStart() override;
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Close(bool direct) override;
    void ZDestroy() override;

    void OnClickBuy();
    void OnClickSet();
    void OnClickCancle();
    void onVideoDone(bool ret);
    void OnItemChanged(EItem item, int32_t before, int32_t after);

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<PreviewPanelView>& view) override;
    void RefreshView(const engine::Ref<PreviewPanelView>& fromView,
                     const engine::Ref<PreviewPanelView>& toView) override;

private:
    void BindView(bool on);
    std::vector<std::shared_ptr<CardFrontPreviewItem>> GetOrNewPreviewItems(
        const engine::Ref<PreviewPanelView>& view);
    void RefreshPreview();
    void refreshBuyButton();
    void LoadBg(int32_t key);
    void StartAdapteBG();
    static engine::Routine AdapteBG(std::weak_ptr<PreviewPanel> weak);
    void ShowCoins();
    void ClosePreview();

    std::shared_ptr<engine::SpriteAtlas> _cardAtlas;
    engine::AssetHandle<engine::SpriteAtlas> _cardAtlasHandle;
    std::vector<std::pair<engine::Ref<PreviewPanelView>, std::vector<std::shared_ptr<CardFrontPreviewItem>>>>
        _cardItemDict;
    std::vector<std::shared_ptr<CardFrontPreviewItem>> _curItemList;
    std::shared_ptr<PreviewArg> _arg;
    std::shared_ptr<engine::Sprite> _bgSprite;
    engine::AssetHandle<engine::Sprite> _bgHandle;
    // The picture name _bgSprite was loaded by.
    std::string _bgName;
    int32_t _shownBg = -1, _shownBack = -1, _shownFront = -1;
    int _itemToken = 0;
};

}  // namespace solitaire
