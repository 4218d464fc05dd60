// DayItem: one of the 42 cells of the daily challenge calendar: the day number or the day's level mark,
// whether the day can be chosen, the selection frame, and the flight of a new level mark into the cell
// after a daily game. The calendar makes the cells once and re-targets them for every month it shows.
#pragma once

#include <functional>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/component_fields.h"
#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/objects/z_async_game_object.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class DailyItemView : public Zanvo::ZView {
public:
    engine::Ref<engine::Image> day_image;
    engine::Ref<engine::Button> day_button;
    engine::Ref<engine::Text> day_text;
    engine::Ref<engine::GameObject> select_image;
    engine::Ref<engine::Image> challengeLv_image;
    engine::Ref<engine::Animator> IconAC;
    // The burst shown when a level mark lands.
    engine::Ref<engine::GameObject> IconPs;

    ENGINE_FIELDS(day_image, day_button, day_text, select_image, challengeLv_image, IconAC, IconPs)

    static void RegisterType();
};

class DayItem : public Zanvo::ZASyncGameObject {
public:
    // The calendar's answer to a tap or to its own choice: the cell, its date, whether the module's selected
    // day follows, whether the player tapped.
    using ClickCallback =
        std::function<void(const std::shared_ptr<DayItem>&, const engine::DateTime&, bool, bool)>;

    static constexpr engine::Color unActiveColor{0, 0.3f, 0.03f, 0.5f};
    static constexpr engine::Color normalColor{0, 0.3f, 0.03f, 1};
    static constexpr engine::Color unActiveFrontColor{0.07f, 0.24f, 0.1f, 0.5f};

    DayItem(const engine::Ref<engine::Transform>& parent, ClickCallback onClick);

    void ZStart() override;

    // A tap: the frame shows and the cell stops taking taps before the calendar answers, so a tap the
    // calendar ignores leaves it to deselect the cell again.
    void OnClick();
    // Shows date; month is the shown month, today its last day that can be chosen.
    void SetDate(const engine::DateTime& date, int month, const engine::DateTime& today);
    void SetSelect(bool isSelect);
    void SetImgColor();
    // The number, or the level mark of a day with won levels.
    void RefreshLv();
    // img shows the mark of the day's level.
    void ChangeCurLvImg(const engine::Ref<engine::Image>& img);
    void SetParent(const engine::Ref<engine::Transform>& parent);
    // The new level mark flies in from the middle of the screen, then the calendar goes on.
    void LevelUpAnim();

    const engine::DateTime& date() const { return _date; }
    // In the shown month and not after its last day that can be chosen.
    bool IsChoosable() const;
    bool IsSelected() const;
    const engine::Ref<DailyItemView>& view() const { return _view; }

private:
    bool InShownMonth() const { return _date.Month() == _month; }
    int DayLevel() const;
    static engine::Routine IE_MedalMove(std::weak_ptr<DayItem> weak, float delay);
    static engine::Routine playMedalAnim(std::weak_ptr<DayItem> weak, float delay);
    // The end of the mark's flight: the calendar's next step may start.
    void OnMedalLanded();

    engine::Ref<DailyItemView> _view;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::DateTime _date;
    int _month = 0;
    engine::DateTime _today;
    ClickCallback _onClick;
    bool _selected = false;
    // The copy in flight, hidden when the calendar drops its pending steps.
    engine::Ref<engine::GameObject> _flying;

    friend class DailyChallengePanel;
};

}  // namespace solitaire
