// WinPanel: the victory screen that follows every won deal. It shows the deal's time, moves and score, the
// coins of the win (credited once, at the opening, except in the puzzle mode whose screen pays its own) and
// the balance, the experience parts of the win, and the level with a bar that fills 1.5 s after the opening.
// A level-up plays the badge's "level_up" clip and then hands out the gift of every level passed, one reward
// display after the other in ascending order; when the gifts are done (at once without any) it asks for the
// after-win interstitial. Continue reacts 2.5 s after the opening: a new deal in the main modes and after the
// tutorial, back to the calendar or the puzzle screen otherwise. Close leaves the table.
//
// The delayed steps run on the entry object and outlive the screen. Each opening starts a new generation,
// so the steps of an earlier victory never act on a later one; a screen closed before its level-up clip
// ended hands the pending gifts out from the close.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/portrait_landscape_panel.h"
#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"
#include "game/flow/game_screens.h"
#include "screens/background_picture.h"
#include "screens/reward_icons.h"

namespace solitaire {

class Archive;
class LevelExpData;

class WinPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> continue_button;
    engine::Ref<engine::Text> continue_text;
    engine::Ref<engine::Text> time_caption;
    engine::Ref<engine::Text> time_text;
    engine::Ref<engine::Text> step_caption;
    engine::Ref<engine::Text> step_text;
    engine::Ref<engine::Text> score_caption;
    engine::Ref<engine::Text> score_text;
    engine::Ref<engine::Text> reward_caption;
    engine::Ref<engine::Text> reward_coin_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Button> noads_button;
    engine::Ref<engine::Button> coinAds_button;
    engine::Ref<engine::Text> coin_text;
    // The four rows of the experience parts: win, time, moves, first win; each with "name" and
    // "img_crown/exp_num".
    std::vector<engine::Ref<engine::GameObject>> desList;
    engine::Ref<engine::GameObject> timeDes;
    engine::Ref<engine::GameObject> stepDes;
    engine::Ref<engine::GameObject> firstWinDes;
    engine::Ref<engine::Text> levelNum;
    engine::Ref<engine::Text> levelExp;
    engine::Ref<engine::Image> _bg;
    engine::Ref<engine::Slider> expSlider;
    engine::Ref<engine::Animator> mainAC;
    engine::Ref<engine::Animator> levelAC;
    engine::Ref<engine::ParticleSystem> caiDai;
    // The next level's gift; its child "tip" holds one icon child per reward it can show.
    engine::Ref<engine::GameObject> gift;

    ENGINE_FIELDS(title_text, continue_button, continue_text, time_caption, time_text, step_caption,
                  step_text, score_caption, score_text, reward_caption, reward_coin_text, close_button,
                  noads_button, coinAds_button, coin_text, desList, timeDes, stepDes, firstWinDes, levelNum,
                  levelExp, _bg, expSlider, mainAC, levelAC, caiDai, gift)

    static void RegisterType();
};

class WinPanel : public PortraitLandscapePanel<WinPanelView> {
public:
    static constexpr int kOpenSound = 200009;
    static constexpr float kContinueDelay = 2.5f;
    static constexpr float kBarDelay = 1.5f;
    static constexpr int kVideoCoins = 100;
    // Icon widths in the gift preview: items, and themes.
    static constexpr float kItemIconWidth = 120;
    static constexpr float kThemeIconWidth = 70;

    // What lies above this layer, installed by the program: DailyRewardModule.CheckPop. Empty, it does
    // nothing.
    static inline std::function<void()> CheckDailyRewardPop;

    WinPanel();

    const WinArgStruct& data() const { return _data; }
    bool bShowGiftPanel() const { return _bShowGiftPanel; }
    void bShowGiftPanel(bool value) { _bShowGiftPanel = value; }
    bool canShowNgsAd() const { return _canShowNgsAd; }
    const std::deque<int32_t>& giftLevels() const { return _giftLevels; }

    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Opened() override;
    void Close(bool direct) override;

    void onClickGiftButton();
    void onCancleClickGiftButton();
    void OnClickContinue();
    void OnClickClose();
    void OnClickVideoCoin();
    // The video's result.
    void OnGetCoin(bool isComplete);
    void OnClickNoAds();
    void RefreshNoAdsBtn(bool bought);

    // "exp/gap" below the top level, "exp/Max" at it.
    static std::string ExpText(int32_t exp, int32_t gap, bool topLevel);
    // The bar's fraction; full at the top level and when the level requires nothing.
    static float ExpFraction(int32_t exp, int32_t gap, bool topLevel);

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<WinPanelView>& view) override;
    void RefreshView(const engine::Ref<WinPanelView>& left,
                     const engine::Ref<WinPanelView>& entered) override;

private:
    void BindView(bool on);
    std::shared_ptr<LevelExpData> levelExpData();
    void CreditWinCoins();
    void refreshDescription();
    void updateExpText(bool now);
    // The level, experience text and bar: the values now, or those before the win.
    void ShowLevel(bool now);
    void initExpProgress();
    void updateExpProgress();
    void StartBarAnimation();
    void OnLevelUpStep();
    bool showGiftPanel();
    void OpenLevelGiftPanel(int32_t level);
    void initLevelGift();
    void refreshLevelGift();
    void ShowLevelGift(int32_t level);
    void setAwardImg(const engine::Ref<engine::Image>& image, const engine::Vector3& award);
    void LoadBg();
    void AdapteBG();
    // Starts a routine of this generation on the entry object.
    void Start(engine::Routine routine);
    bool Current(uint32_t generation) const { return _generation == generation; }

    static engine::Routine refreshExpProgress(std::weak_ptr<WinPanel> weak, uint32_t generation, float delay);
    static engine::Routine IE_ShowLevelGiftPanel(std::weak_ptr<WinPanel> weak, uint32_t generation);
    static engine::Routine IE_OpenNgsAdAfterWin(std::weak_ptr<WinPanel> weak, uint32_t generation);
    static engine::Routine IE_DelayFunc(float delay, std::function<void()> action);

    WinArgStruct _data;
    bool _canShowNgsAd = false;
    bool _bShowGiftPanel = false;
    std::deque<int32_t> _giftLevels;
    // Continue reacts again.
    bool _continueReady = false;
    // A level-up whose gifts are not handed out yet.
    bool _giftsPending = false;
    uint32_t _generation = 0;
    std::weak_ptr<LevelExpData> _levelExpData;
    RewardIcons _icons;
    BackgroundPicture _bgPicture;
};

}  // namespace solitaire
