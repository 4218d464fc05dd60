#include "screens/magic_wand_video_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void MagicWandVideoPanelView::RegisterType() {
    engine::ComponentTypes::Register<MagicWandVideoPanelView>("MagicWandVideoPanelView")
        .Field("title_text", &MagicWandVideoPanelView::title_text)
        .Field("close_button", &MagicWandVideoPanelView::close_button)
        .Field("message_text", &MagicWandVideoPanelView::message_text)
        .Field("ok_button", &MagicWandVideoPanelView::ok_button)
        .Field("ok_text", &MagicWandVideoPanelView::ok_text);
}

MagicWandVideoPanel::MagicWandVideoPanel()
    : PortraitLandscapePanel(Tools::GetAddress("magicWandVideoPanel", EAsset::Panel)) {}

void MagicWandVideoPanel::InitView() {}

void MagicWandVideoPanel::ReleaseView() {}

void MagicWandVideoPanel::InitLanguageText(const engine::Ref<MagicWandVideoPanelView>&) {}

}  // namespace solitaire
