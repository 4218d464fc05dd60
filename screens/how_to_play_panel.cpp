/*
 * Steps through the rules pages on whichever of the portrait and landscape views is current. The
 * page index is the state that drives the display: the buttons change it and RefreshInfo redraws
 * picture, text, indicator and button states from it. Opening and turning the screen end in the
 * same redraw. ZStart has to collect the indicator toggles first, or the redraw has none to set.
 */
#include "screens/how_to_play_panel.h"

#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "screens/click_sound.h"

namespace solitaire {

void HowToPlayPanelView::RegisterType() {
    engine::ComponentTypes::Register<HowToPlayPanelView>("HowToPlayPanelView");
}

HowToPlayPanel::HowToPlayPanel()
    : PortraitLandscapePanel(Tools::GetAddress("howToPlayPanel", EAsset::Panel)) {}

void HowToPlayPanel::ZStart() {
    PortraitLandscapePanel::ZStart();
    // Without this a second start would list the views twice.
    _toggleDict.clear();
    for (const auto& view : {_portrait, _landscape}) {
        if (!view || !view->toggles) continue;
        auto& list = _toggleDict.emplace_back(view, std::vector<engine::Ref<engine::Toggle>>{}).second;
        for (const auto& child : view->toggles->Children())
            if (auto toggle = child->GetComponent<engine::Toggle>()) list.push_back(toggle);
    }
}

void HowToPlayPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    _helpIndex = 0;
    RefreshInfo();
}

void HowToPlayPanel::RefreshInfo() {
    if (!_view) return;
    if (_view->last_button) _view->last_button->SetInteractable(_helpIndex > 0);
    if (_view->pictures) {
        int i = 0;
        for (const auto& page : _view->pictures->Children()) {
            // The counter moves on for hidden pages too: at index 1 only the second child is
            // shown.
            const bool shown = i++ == _helpIndex;
            if (page->ActiveSelf() != shown) page->SetActive(shown);
        }
    }
    // msgText is read unchecked, so _helpIndex must stay within 0 to kPageCount - 1; Open and the
    // two page handlers keep it there.
    if (_view->page_text) _view->page_text->SetText(LanguageText(msgText[static_cast<size_t>(_helpIndex)]));
    for (auto& [view, toggles] : _toggleDict)
        if (view == _view && static_cast<size_t>(_helpIndex) < toggles.size())
            if (auto& toggle = toggles[static_cast<size_t>(_helpIndex)]) toggle->SetIsOn(true);
    if (_view->next_text)
        _view->next_text->SetText(
            LanguageText(_helpIndex < kPageCount - 1 ? EText::How2PlayNext : EText::How2PlayDone));
}

void HowToPlayPanel::OnClickNext() {
    PlayClickSound();
    // At index 2, the last of three pages, the panel closes and the index stays put; the next Open
    // resets it.
    if (_helpIndex >= kPageCount - 1) {
        if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<HowToPlayPanel>(false);
        return;
    }
    ++_helpIndex;
    RefreshInfo();
}

void HowToPlayPanel::OnClickLast() {
    if (_helpIndex > 0) --_helpIndex;
    RefreshInfo();
}

void HowToPlayPanel::OnClickClose() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<HowToPlayPanel>(false);
}

// Uses _view unchecked, so it needs a current view.
void HowToPlayPanel::BindView(bool on) {
    auto self = SharedSelf<HowToPlayPanel>();
    BindClick(_view->close_button, self, &HowToPlayPanel::OnClickClose, on);
    BindClick(_view->next_button, self, &HowToPlayPanel::OnClickNext, on);
    BindClick(_view->last_button, self, &HowToPlayPanel::OnClickLast, on);
}

void HowToPlayPanel::InitView() {
    BindView(true);
}

void HowToPlayPanel::ReleaseView() {
    BindView(false);
}

void HowToPlayPanel::InitLanguageText(const engine::Ref<HowToPlayPanelView>& view) {
    if (view->title_text) view->title_text->SetText(LanguageText(EText::How2PlayTitle));
}

void HowToPlayPanel::RefreshView(const engine::Ref<HowToPlayPanelView>& fromView,
                                 const engine::Ref<HowToPlayPanelView>& toView) {
    PortraitLandscapePanel::RefreshView(fromView, toView);
    // The new view has pictures and toggles of its own, which may still show an earlier page.
    RefreshInfo();
}

}  // namespace solitaire
