/*
 * Creates one LanguageItem per offered language in ZStart and keeps them all in _itemList. The
 * portrait and the landscape view share these entries: RefreshView hangs them under the target
 * view's content, gives them its toggle group and row height, and restores the scroll position.
 * InitView and ReleaseView wire and unwire the close button through BindView.
 */
#include "screens/language_panel.h"

#include "app/tables/e_text.h"
#include "app/tables/offered_languages.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "engine/ui/layout_utility.h"
#include "framework/entry/z.h"
#include "screens/click_sound.h"

namespace solitaire {

void LanguagePanelView::RegisterType() {
    engine::ComponentTypes::Register<LanguagePanelView>("LanguagePanelView");
}

LanguagePanel::LanguagePanel() : PortraitLandscapePanel(Tools::GetAddress("languagePanel", EAsset::Panel)) {}

// The list is refreshed after a turn even while the screen is closed.
void LanguagePanel::ZStart() {
    _refreshOnlyOpen = false;
    PortraitLandscapePanel::ZStart();
    _languageDict = OfferedLanguages();
    const float height = GetItemHeight();
    auto parent = _view && _view->content ? _view->content->GetTransform() : nullptr;
    for (const auto& [language, name] : _languageDict) {
        auto item = Zanvo::Make<LanguageItem>(language, name, height, parent);
        AddToDirveList(item);
        // Moved last: item is empty afterwards, and AddToDirveList still needs it.
        _itemList.push_back(std::move(item));
    }
}

// Depends on _view, so RefreshView gets the right height only if _view is already the new view:
// 150 for portrait, 200 otherwise.
float LanguagePanel::GetItemHeight() const {
    return _view == _portrait ? kPortraitItemHeight : kLandscapeItemHeight;
}

void LanguagePanel::OnClickClose() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<LanguagePanel>(false);
}

void LanguagePanel::BindView(bool on) {
    auto self = SharedSelf<LanguagePanel>();
    BindClick(_view->close_button, self, &LanguagePanel::OnClickClose, on);
}

void LanguagePanel::InitView() {
    BindView(true);
}

void LanguagePanel::ReleaseView() {
    BindView(false);
}

void LanguagePanel::InitLanguageText(const engine::Ref<LanguagePanelView>& view) {
    if (view->title_text) view->title_text->SetText(LanguageText(EText::Language));
}

void LanguagePanel::RefreshView(const engine::Ref<LanguagePanelView>& fromView,
                                const engine::Ref<LanguagePanelView>& toView) {
    if (!toView || !toView->content) return;
    // With no earlier view the list starts at 1, its top; otherwise a position of 0.4 in the old
    // list becomes 0.4 in the new one.
    const float scroll =
        fromView && fromView->scroll_rect ? fromView->scroll_rect->VerticalNormalizedPosition() : 1.0f;
    const float height = GetItemHeight();
    for (auto& item : _itemList) {
        item->SetParent(toView->content->GetTransform());
        item->SetGroup(toView->toggle_group);
        item->SetHeight(height);
    }
    // The new row heights must be laid out before the scroll position is set, as that position is
    // a fraction of the scrollable height.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(toView->content);
    if (toView->scroll_rect) toView->scroll_rect->SetVerticalNormalizedPosition(scroll);
}

}  // namespace solitaire
