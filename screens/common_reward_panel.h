// CommonRewardPanel: the reward display. A caller hands it a CommonRewardArgs (the first open argument, as
// a shared pointer): the rewards, their source and an end callback. The display grants every reward the
// moment it opens (items added and their gains reported, themes the player does not own yet unlocked
// without a charge), shows one item, one theme or two rewards (nothing for another count), and runs the end
// callback right after its close was asked for. A single theme can be put in use from here (the main button;
// the close button keeps the theme in use).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/item_data.h"
#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"
#include "screens/background_picture.h"
#include "screens/common_reward_args.h"
#include "screens/reward_icons.h"
#include "sdk/events/kzc_res_type.h"

namespace solitaire {

class CommonRewardPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    // Two slots, each with "icon_img" and "num_text".
    std::vector<engine::Ref<engine::GameObject>> twoRewardsTrans;
    // "icon_img" and "info/name_text".
    engine::Ref<engine::GameObject> themeRewardTrans;
    // "icon_img" and "num_text".
    engine::Ref<engine::GameObject> oneRewardTrans;
    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::Text> getBtnText;
    engine::Ref<engine::Button> closeBtn;

    ENGINE_FIELDS(title_text, twoRewardsTrans, themeRewardTrans, oneRewardTrans, getBtn, getBtnText, closeBtn)

    static void RegisterType();
};

class CommonRewardPanel : public PortraitLandscapePanel<CommonRewardPanelView> {
public:
    static constexpr const char* kEmptyError = "CommonRewardPanel 奖励数据为空！";
    static constexpr const char* kThemeName = "New Theme";

    CommonRewardPanel();

    EGetRewardFrom mGetRewardFrom() const { return _getRewardFrom; }
    const std::vector<RewardDataUnit>& mRewardData() const { return _rewardData; }
    bool isTheme() const { return _isTheme; }
    Kuzo::KZCResGetFrom mKZCResGetFrom() const { return _resGetFrom; }

    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;

    // The reported source of the args' source; a source outside the four keeps the previous one.
    void specifyParameters(const CommonRewardArgs& args);
    // The main button: every theme reward put in use, then the close.
    void OnClickUseBtn();
    // The close button of a single theme.
    void OnClickGetBtn();
    // Closes the display, then runs the end callback.
    void OnClose();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<CommonRewardPanelView>& view) override;
    void RefreshView(const engine::Ref<CommonRewardPanelView>& left,
                     const engine::Ref<CommonRewardPanelView>& entered) override;

private:
    void BindView(bool on);
    void updateView();
    void showErrorView();
    void setIcon(const engine::Ref<engine::GameObject>& slot, const RewardDataUnit& reward);
    void setNum(const engine::Ref<engine::GameObject>& slot, const RewardDataUnit& reward);
    void LoadBg(const engine::Ref<engine::GameObject>& slot, const RewardDataUnit& reward);
    void refreshUserBag();
    void reportRes(int32_t itemId, int32_t num, int32_t total);

    EGetRewardFrom _getRewardFrom = EGetRewardFrom::LevelUpdate;
    std::vector<RewardDataUnit> _rewardData;
    bool _isTheme = false;
    Kuzo::KZCResGetFrom _resGetFrom = Kuzo::KZCResGetFrom::none;
    std::function<void()> _afterCloseCall;
    RewardIcons _icons;
    BackgroundPicture _bgPicture;
};

}  // namespace solitaire
