// GameMenuCom: the game menu inside the in-game screen, one per view, wrapping the view's menu root: a new
// deal, a replay of the deal, the daily challenge and, while the puzzle event is open, the puzzle event,
// over a mask that closes it, with the player's level and experience. Its clips play on two animators; a
// click while the panel's clip plays is ignored.
#pragma once

#include <functional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/objects/z_game_object.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class LevelExpData;

enum class EPanelAnimation { playMenu_Hide = 0, playMenu_In = 1, playMenu_Idle = 2, playMenu_Out = 3 };
enum class ETopAnimation { topLevel_In = 0, topLevel_Idle = 1, topLevel_Out = 2 };

class GameMenuView : public Zanvo::ZView {
public:
    engine::Ref<engine::Button> bg_close_button;
    engine::Ref<engine::Button> newGame_button;
    engine::Ref<engine::Text> newGame_text;
    engine::Ref<engine::Button> replay_button;
    engine::Ref<engine::Text> replay_text;
    engine::Ref<engine::Button> daily_button;
    engine::Ref<engine::Text> daily_text;
    engine::Ref<engine::GameObject> daily_redDot;
    engine::Ref<engine::Button> puzzleActivity_button;
    engine::Ref<engine::Text> puzzleActivity_text;
    engine::Ref<engine::GameObject> puzzle_redDot;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> close_text;
    engine::Ref<engine::Animator> panelAC;
    engine::Ref<engine::Animator> topAC;
    std::vector<engine::Ref<engine::GameObject>> lines;
    engine::Ref<engine::RectTransform> levelTrans;

    static void RegisterType();
};

class GameMenuCom : public Zanvo::ZGameObject {
public:
    static constexpr const char* kLevelNum = "level_num";
    static constexpr const char* kExpText = "exp_text";

    GameMenuCom(const engine::Ref<engine::GameObject>& instance, std::function<void()> onClose);

    bool isShow() const { return _isShow; }
    const engine::Ref<GameMenuView>& view() const { return _view; }

    void ZStart() override;
    void ZDestroy() override;

    void Open();
    void ClickClose();
    void SetActive(bool b);

    void RefreshRedDots();
    void RefreshBtn();
    void refreshLevelInfo();
    void updateExpText(bool now);
    void fixSliderSize();
    void setMaskEnable(bool value);
    bool hasAnimationPlay() const;

    void OnClickNewGame();
    void OnClickReplay();
    void OnClickDaily();
    void OnClickPuzzle();
    void OnActiviyStateChanged(bool open);

private:
    void BindView(bool on);
    void Play(const engine::Ref<engine::Animator>& animator, const char* state, std::function<void()> done);
    void ListenActivity(bool on);

    engine::Ref<GameMenuView> _view;
    std::function<void()> _onClose;
    engine::Ref<engine::Slider> expSlider;
    engine::Ref<engine::Text> levelNum;
    engine::Ref<engine::Text> expNum;
    bool _isShow = false;
    std::shared_ptr<LevelExpData> levelExpData;
    int _activityToken = 0;
};

}  // namespace solitaire
