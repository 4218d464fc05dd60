#include "screens/game_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void GamePanelView::RegisterType() {
    engine::ComponentTypes::Register<GamePanelView>("GamePanelView");
}

GamePanel::GamePanel() : PortraitLandscapePanel(Tools::GetAddress("gamePanel", EAsset::Panel)) {}

void GamePanel::InitView() {}

void GamePanel::ReleaseView() {}

void GamePanel::InitLanguageText(const engine::Ref<GamePanelView>&) {}

void GamePanel::RefreshView(const engine::Ref<GamePanelView>&, const engine::Ref<GamePanelView>&) {}

}  // namespace solitaire
