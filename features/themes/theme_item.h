// ThemeItem: one cell of a theme list: the theme's icon (a touch opens the preview of an owned theme not in
// use), the lock with the way the theme is obtained (a touch opens the preview of a locked theme), the
// in-use mark and the HD mark of a table background. Cells are made from the kind's template under the
// list's content and follow the index their list cell shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/records/theme_data.h"
#include "app/ui/loop_item.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/objects/z_game_object.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class ThemeItemView : public Zanvo::ZView {
public:
    engine::Ref<engine::GameObject> use_obj;
    engine::Ref<engine::Image> icon_image;
    engine::Ref<engine::Button> icon_button;
    engine::Ref<engine::GameObject> hd_obj;
    engine::Ref<engine::Button> lock_button;
    engine::Ref<engine::Text> price_text;
    // The lock's look by obtain way: coins, a rewarded video, a player level.
    engine::Ref<engine::GameObject> coin_obj;
    engine::Ref<engine::GameObject> video_obj;
    engine::Ref<engine::GameObject> level_obj;

    ENGINE_FIELDS(use_obj, icon_image, icon_button, hd_obj, lock_button, price_text, coin_obj, video_obj,
                  level_obj)

    static void RegisterType();
};

class ThemeItem : public Zanvo::ZGameObject {
public:
    using Callback = std::function<void(ThemeItem& item, int32_t position)>;

    // The cell template of each kind.
    static std::string TemplateAddress(EThemeType type);
    // Made synchronously under parent; null, with an error, for another kind.
    static std::shared_ptr<ThemeItem> CreateItem(EThemeType type,
                                                 const engine::Ref<engine::Transform>& parent);

    ThemeItem(EThemeType type, std::string address, const engine::Ref<engine::Transform>& parent);

    void ZStart() override;
    void ZDestroy() override;

    void SetLoopItem(const engine::Ref<LoopItem>& loopItem);
    void IdxChanged(int32_t idx);
    void RefreshData(std::shared_ptr<IThemeData> data, bool use);
    void SetUse(bool use);
    void OnClickUnlock();
    void OnSelect();

    int32_t loopIndex() const { return _index; }
    const std::shared_ptr<IThemeData>& data() const { return _data; }
    const engine::Ref<ThemeItemView>& view() const { return _view; }

    Callback onClickUnlock;
    Callback onClickUse;
    Callback onIdxChanged;

private:
    void BindView(bool on);

    engine::Ref<ThemeItemView> _view;
    std::shared_ptr<IThemeData> _data;
    int32_t _index = 0;
    EThemeType _themeType;
    engine::Ref<LoopItem> _loopItem;
    int _loopToken = 0;
};

}  // namespace solitaire
