#include "screens/game_guide_view.h"

#include "engine/assets/component_types.h"

namespace solitaire {

void GameGuideView::RegisterType() {
    engine::ComponentTypes::Register<GameGuideView>("GameGuideView")
        .Field("Top", &GameGuideView::Top)
        .Field("menuGroup", &GameGuideView::menuGroup)
        .Field("Top_guide", &GameGuideView::Top_guide)
        .Field("topSkipBtn", &GameGuideView::topSkipBtn)
        .Field("topTitleText", &GameGuideView::topTitleText)
        .Field("topSkipText", &GameGuideView::topSkipText)
        .Field("guideTip", &GameGuideView::guideTip)
        .Field("guideTipText", &GameGuideView::guideTipText)
        .Field("guidePop", &GameGuideView::guidePop)
        .Field("guideTitle", &GameGuideView::guideTitle)
        .Field("intro", &GameGuideView::intro)
        .Field("end", &GameGuideView::end)
        .Field("end2", &GameGuideView::end2)
        .Field("startBtn", &GameGuideView::startBtn)
        .Field("skipBtn", &GameGuideView::skipBtn)
        .Field("finishBtn", &GameGuideView::finishBtn)
        .Field("startBtnText", &GameGuideView::startBtnText)
        .Field("skipBtnText", &GameGuideView::skipBtnText)
        .Field("finishBtnText", &GameGuideView::finishBtnText);
}

}  // namespace solitaire
