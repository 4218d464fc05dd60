/*
 * Registers the view type and gives the panel its prefab address; the three view hooks have empty
 * bodies, so no button is wired and no text is set here.
 */
#include "screens/magic_wand_video_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void MagicWandVideoPanelView::RegisterType() {
    engine::ComponentTypes::Register<MagicWandVideoPanelView>("MagicWandVideoPanelView");
}

MagicWandVideoPanel::MagicWandVideoPanel()
    : PortraitLandscapePanel(Tools::GetAddress("magicWandVideoPanel", EAsset::Panel)) {}

void MagicWandVideoPanel::InitView() {}

void MagicWandVideoPanel::ReleaseView() {}

void MagicWandVideoPanel::InitLanguageText(const engine::Ref<MagicWandVideoPanelView>&) {}

}  // namespace solitaire
