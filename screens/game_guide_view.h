// GameGuideView: the tutorial elements of one view of the in-game screen: the normal top bar and the menu
// group it hides, the tutorial top bar with its skip button, the tutorial message line, and the tutorial
// pop-up with its start, skip and continue buttons. It sits beside the screen's own view component.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class GameGuideView : public Zanvo::ZView {
public:
    engine::Ref<engine::GameObject> Top;
    engine::Ref<engine::CanvasGroup> menuGroup;
    engine::Ref<engine::GameObject> Top_guide;
    engine::Ref<engine::Button> topSkipBtn;
    engine::Ref<engine::Text> topTitleText;
    engine::Ref<engine::Text> topSkipText;
    engine::Ref<engine::GameObject> guideTip;
    engine::Ref<engine::Text> guideTipText;
    engine::Ref<engine::GameObject> guidePop;
    engine::Ref<engine::Text> guideTitle;
    engine::Ref<engine::Text> intro;
    engine::Ref<engine::Text> end;
    engine::Ref<engine::Text> end2;
    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::Button> skipBtn;
    engine::Ref<engine::Button> finishBtn;
    engine::Ref<engine::Text> startBtnText;
    engine::Ref<engine::Text> skipBtnText;
    engine::Ref<engine::Text> finishBtnText;

    ENGINE_FIELDS(Top, menuGroup, Top_guide, topSkipBtn, topTitleText, topSkipText, guideTip, guideTipText,
                  guidePop, guideTitle, intro, end, end2, startBtn, skipBtn, finishBtn, startBtnText,
                  skipBtnText, finishBtnText)

    static void RegisterType();
};

}  // namespace solitaire
