// DailyChallengePanel: the daily challenge calendar: the month with paging between this month and the last,
// the 42 day cells, the strip of the selected day's three play buttons, the month's crown bar with its wood,
// silver and gold boxes, the win cup with its next gift, the reminder switch. After a daily game it plays
// the award steps (the day's new mark, the check on the won button, the crown bar, a reached box, the cup
// and its gift); each step is a flag that the records or the screen set, and while one of the first five is
// pending the month buttons, the play buttons, the close button and the cells take no taps.
//
// The crown-bar, box and cup parts live in daily_challenge/daily_challenge_awards.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/records/activity_event.h"
#include "app/records/challenge_month.h"
#include "app/records/daily_challenge_data.h"
#include "app/ui/grid_fix.h"
#include "app/ui/portrait_landscape_panel.h"
#include "engine/assets/asset_handle.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/component_fields.h"
#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class DailyChallengeModule;
class DayItem;

// How the calendar was opened: from a menu, or when a daily game was left.
enum class E_DailyWhereFrom : int32_t {
    Default = 0,
    WinPanel = 1,
};

class DailyChallengePanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Text> month_text;
    engine::Ref<engine::Button> lastMonth_button;
    engine::Ref<engine::Button> nextMonth_button;
    // Sunday first.
    std::vector<engine::Ref<engine::Text>> week_texts;
    engine::Ref<engine::RectTransform> dayGroup;
    engine::Ref<GridFix> dayGroup_gridfix;
    engine::Ref<engine::Text> crown_text;
    engine::Ref<engine::Slider> medal_slider;
    engine::Ref<engine::Text> goldMedal_text;
    engine::Ref<engine::Selectable> medal10_selectable;
    engine::Ref<engine::Selectable> medal20_selectable;
    engine::Ref<engine::Selectable> medal30_selectable;
    engine::Ref<engine::Button> wood_button;
    engine::Ref<engine::Button> silver_button;
    engine::Ref<engine::Button> gold_button;
    engine::Ref<engine::Toggle> notific_toggle;
    engine::Ref<engine::Text> notific_text;
    engine::Ref<engine::Button> close_button;
    // The play buttons of levels 1, 2, 3.
    std::vector<engine::Ref<engine::GameObject>> playBtnGroup;
    engine::Ref<engine::RectTransform> btnContent;
    engine::Ref<engine::Slider> vic_slider;
    engine::Ref<engine::Text> vicProgress;
    engine::Ref<engine::Image> propGiftImage;
    engine::Ref<engine::Image> cupImage;
    engine::Ref<engine::RectTransform> cupsiteTrans;
    engine::Ref<engine::Image> newMask;
    engine::Ref<engine::GameObject> operatorPanel;

    ENGINE_FIELDS(title_text, month_text, lastMonth_button, nextMonth_button, week_texts, dayGroup,
                  dayGroup_gridfix, crown_text, medal_slider, goldMedal_text, medal10_selectable,
                  medal20_selectable, medal30_selectable, wood_button, silver_button, gold_button,
                  notific_toggle, notific_text, close_button, playBtnGroup, btnContent, vic_slider,
                  vicProgress, propGiftImage, cupImage, cupsiteTrans, newMask, operatorPanel)

    static void RegisterType();
};

class DailyChallengePanel : public PortraitLandscapePanel<DailyChallengePanelView> {
public:
    static constexpr int kDayCount = 42;
    // Anchored x of the strip that centres the button of level 1, 2, 3 (and 3 again for a finished day).
    static constexpr std::array<float, 4> portraitPos{0, -861, -1730, -1730};
    static constexpr std::array<float, 4> landscapePos{0, -1033, -2005, -2005};
    // The width the next gift's picture is scaled to.
    static constexpr float kGiftWidth = 236.4f;

    DailyChallengePanel();

    void ZStart() override;
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void ZDestroy() override;

    // The award steps. The first three and the gift are kept by the records (they are raised while the
    // calendar may be closed); the check and the unlock are the calendar's own.
    bool PlayMedalAnim() const;
    void PlayMedalAnim(bool on);
    bool GetGoldMedalAnim() const;
    void GetGoldMedalAnim(bool on);
    bool PlayClaimBtnAnim() const;
    void PlayClaimBtnAnim(bool on);
    bool NeedShowWinLevelGift() const;
    bool PlayCheckAnim() const { return _playCheckAnim; }
    void PlayCheckAnim(bool on) { _playCheckAnim = on; }
    bool PlayUnlockAnim() const { return _playUnlockAnim; }
    void PlayUnlockAnim(bool on) { _playUnlockAnim = on; }
    bool IsAnyAnimPlaying() const;
    // Clears the five animation steps; a pending gift stays until it has been shown.
    void InitAnimPlayFlag();

    E_DailyWhereFrom whereFrom = E_DailyWhereFrom::Default;
    // The day last started from the calendar.
    engine::DateTime lastPlayDate;

    const std::vector<std::shared_ptr<DayItem>>& dayItemList() const { return _dayItemList; }
    bool isAllDayitemLoaded() const { return _isAllDayitemLoaded; }
    float lastContentPos() const { return _lastContentPos; }

    void RefreshMonthData(bool setParent);
    void OnClickDay(const std::shared_ptr<DayItem>& item, const engine::DateTime& date, bool refreshDate,
                    bool realClick);
    void OnClickNextMonth();
    void OnClickLastMonth();
    void OnClickPlay();
    void OnClickClose();
    void OnNotificChanged(bool ison);
    // The end of a drag of the play strip: at most one button on in the drag's direction.
    void fixGroupContentPosDragEnd();
    static float getNearestPos(float testPos, const std::array<float, 4>& posList, int& lastCloseTo);
    static float getFocusPos(float oldPosX, float newPosX, int lastCloseTo, int& levelToPlay);

    // Crown bar, boxes, cup.
    void UpdateGoldMedal();
    void RefreshBoxStatus(const ActivityEvent& obj);
    static void refreshABoxStatus(const engine::Ref<engine::Selectable>& box,
                                  const engine::Ref<engine::Button>& claimBtn, EMonthMedalStatus status);
    void PlayBoxToClaim();
    void OnClickClaimBtn(const engine::Ref<engine::GameObject>& eventObj);
    void RefreshWinCupNum();
    void RefreshWinCupGift(bool forceUpdate);
    void showMask();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<DailyChallengePanelView>& view) override;
    void RefreshView(const engine::Ref<DailyChallengePanelView>& fromView,
                     const engine::Ref<DailyChallengePanelView>& toView) override;

private:
    using Weak = std::weak_ptr<DailyChallengePanel>;

    // Wires (on) or unwires every control of the current view and the box refresh.
    void BindView(bool on);
    void OnDayItemLoad(const std::shared_ptr<Zanvo::ZASyncGameObject>& obj);
    void showRefreshPanelAnim();
    // Shows this month or the one before (the only two), with its selection.
    void PageTo(bool currentMonth);
    // The play strip.
    static engine::Routine IE_refreshPlayBtnGroup(Weak weak, engine::DateTime dt, float delayGrey);
    void RefreshPlayBtnStatus(int levelToPlay, int btnIdx, const engine::Ref<engine::GameObject>& btnObj,
                              bool playCheckAnim);
    static engine::Routine IE_refreshGroupPos(Weak weak, int levelToPlay, float delayMove, float moveTime);
    void playUnLockAnim(int levelToPlay);
    void fixGroupContentPos();
    const std::array<float, 4>& StripPositions() const;
    // Levels won on the day (0 without a record).
    int LevelOf(const engine::DateTime& date) const;
    std::shared_ptr<ChallengeMonth> ShownMonth() const;

    // Award routines (daily_challenge_awards.cpp).
    static engine::Routine IE_DoGetGoldMedal(Weak weak, float delaySlider);
    static engine::Routine IE_showMedalReward(Weak weak, EMonthMedalLevel level, float delay);
    static engine::Routine IE_MoveCup(Weak weak, float delay);
    static engine::Routine IE_DoGetWinCup(Weak weak, float delay);
    static engine::Routine IE_showWinLevelReward(Weak weak, float delay);
    // Opens the reward display; false when it could not open (the caller's end then runs at once).
    bool OpenRewardDisplay(int source, const std::vector<engine::Vector3>& rewards,
                           std::function<void()> endCall, int intArg);
    // A gift left pending by an earlier run is shown at the next opening.
    void ShowPendingGift();
    void OnClickWoodClaim();
    void OnClickSilverClaim();
    void OnClickGoldClaim();
    // The view's award steps are dropped with it: flags cleared, copies gone, the view refreshed.
    void FinishPendingSteps();
    void Start(engine::Routine routine);

    std::shared_ptr<DailyChallengeModule> _module;
    std::shared_ptr<DailyChallengeData> _challengeData;
    engine::AssetHandle<engine::SpriteAtlas> _atlasHandle;
    std::shared_ptr<engine::SpriteAtlas> mAtlas;
    std::vector<std::shared_ptr<DayItem>> _dayItemList;
    std::shared_ptr<DayItem> _curSelect;
    int _dayitemLoadCount = 0;
    bool _isAllDayitemLoaded = false;
    bool _playCheckAnim = false;
    bool _playUnlockAnim = false;
    // A claim is taken once: the box's claim waits until its reward display has been asked for.
    bool _claiming = false;
    bool _giftShowing = false;
    float _lastContentPos = 0;
    // The flying cup, hidden when the view is dropped.
    engine::Ref<engine::GameObject> _flyingCup;
};

}  // namespace solitaire
