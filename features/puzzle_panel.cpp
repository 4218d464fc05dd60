#include "features/puzzle_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void PuzzlePanelView::RegisterType() {
    engine::ComponentTypes::Register<PuzzlePanelView>("PuzzlePanelView");
}

PuzzlePanel::PuzzlePanel() : PortraitLandscapePanel(Tools::GetAddress("puzzlePanel", EAsset::Panel)) {}

void PuzzlePanel::InitView() {}

void PuzzlePanel::ReleaseView() {}

void PuzzlePanel::InitLanguageText(const engine::Ref<PuzzlePanelView>&) {}

void PuzzlePanel::RefreshView(const engine::Ref<PuzzlePanelView>&, const engine::Ref<PuzzlePanelView>&) {}

}  // namespace solitaire
