/*
 * Gives the panel the address that Tools returns for "firstPanel" and ties its two buttons to
 * handler methods, added in InitView and taken off in ReleaseView.
 */
#include "app/ui/first_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void FirstPanelView::RegisterType() {
    engine::ComponentTypes::Register<FirstPanelView>("FirstPanelView");
}

FirstPanel::FirstPanel() : PortraitLandscapePanel(Tools::GetAddress("firstPanel", EAsset::Panel)) {}

void FirstPanel::InitView() {
    auto self = SharedSelf<FirstPanel>();
    if (_view->oldPlay_button) _view->oldPlay_button->onClick.AddListener(self, &FirstPanel::OnClickOldPlay);
    if (_view->newPlay_button) _view->newPlay_button->onClick.AddListener(self, &FirstPanel::OnClickNewPlay);
}

void FirstPanel::ReleaseView() {
    auto self = SharedSelf<FirstPanel>();
    // A listener is removed by naming its owner and method, so these pairs must stay the same as
    // in InitView, or the handler would remain on the button.
    if (_view->oldPlay_button)
        _view->oldPlay_button->onClick.RemoveListener(self, &FirstPanel::OnClickOldPlay);
    if (_view->newPlay_button)
        _view->newPlay_button->onClick.RemoveListener(self, &FirstPanel::OnClickNewPlay);
}

// Its texts are the template's: the text sheet has none for this screen.
void FirstPanel::InitLanguageText(const engine::Ref<FirstPanelView>&) {}

}  // namespace solitaire
