#include "screens/game_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void GamePanelView::RegisterType() {
    engine::ComponentTypes::Register<GamePanelView>("GamePanelView");
}

GamePanel::GamePanel() : PortraitLandscapePanel(Tools::GetAddress("gamePanel", EAsset::Panel)) {}

void GamePanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    InitGuideGameUI();
}

void GamePanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    ReleaseGuide();
}

void GamePanel::InitView() {
    _guide = _view ? _view->GetGameObject()->GetComponent<GameGuideView>() : nullptr;
    BindGuideButtons(true);
}

void GamePanel::ReleaseView() {
    BindGuideButtons(false);
}

void GamePanel::InitLanguageText(const engine::Ref<GamePanelView>& view) {
    auto guide = view ? view->GetGameObject()->GetComponent<GameGuideView>() : nullptr;
    if (!guide) return;
    InitGuideTexts(guide);
}

void GamePanel::RefreshView(const engine::Ref<GamePanelView>&, const engine::Ref<GamePanelView>&) {
    RefreshGuideAfterTurn();
}

}  // namespace solitaire
