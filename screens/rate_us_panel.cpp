/*
 * Writes the rating prompt's texts on the current view and turns its three buttons into ways out.
 * Open keeps the operations item it is given and OK runs that item. All three buttons end in
 * OnClickClose, which closes the panel first and then hands control back to the play controller.
 */
#include "screens/rate_us_panel.h"

#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "screens/click_sound.h"
#include "screens/play_controller.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzc_ops_style.h"

namespace solitaire {

void RateUsPanelView::RegisterType() {
    engine::ComponentTypes::Register<RateUsPanelView>("RateUsPanelView");
}

RateUsPanel::RateUsPanel() : PortraitLandscapePanel(Tools::GetAddress("rateUsPanel", EAsset::Panel)) {}

void RateUsPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so no
    // argument, a wrong type and an empty pointer all end in the log below.
    const auto* item = args.empty() ? nullptr : std::any_cast<std::shared_ptr<Kuzo::KZOPSItem>>(&args[0]);
    if (!item || !*item) {
        Zanvo::Z::LogError("请传入评价页面运营节点");
        return;
    }
    mItem = *item;
    Refresh();
}

void RateUsPanel::Refresh() {
    if (!_view) return;
    if (_view->title_text) _view->title_text->SetText(LanguageText(EText::RateTitle));
    if (_view->message_text) _view->message_text->SetText(LanguageText(EText::RateContent));
    if (_view->cancle_text) _view->cancle_text->SetText(LanguageText(EText::RateBtnDislike));
    if (_view->ok_text) _view->ok_text->SetText(LanguageText(EText::RateBtnLike));
}

// Without an item (opened without one, or a late click after the close) only the rating request goes out.
void RateUsPanel::OnClickOk() {
    bool rated = false;
    // The local copy keeps the item alive while its action runs, even if Close resets mItem in the
    // meantime.
    if (auto item = mItem) {
        item->ActionClick();
        const auto& row = item->m_KZOPSItemModel;
        // An item without a row counts as not rated, so the request still goes out.
        rated = row && row->ACTION == Kuzo::NameOf(Kuzo::KZCOPSStyle::rateGame);
    }
    if (!rated) Kuzo::KuzoSDK::Invoke(kRateRequest, "");
    OnClickClose();
}

void RateUsPanel::OnClickCancle() {
    OnClickClose();
}

void RateUsPanel::OnClickClose() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<RateUsPanel>(false);
    if (auto controller = PlayController()) controller->BackGame();
}

void RateUsPanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    mItem.reset();
}

void RateUsPanel::BindView(bool on) {
    auto self = SharedSelf<RateUsPanel>();
    BindClick(_view->ok_button, self, &RateUsPanel::OnClickOk, on);
    BindClick(_view->cancle_button, self, &RateUsPanel::OnClickCancle, on);
    BindClick(_view->close_button, self, &RateUsPanel::OnClickClose, on);
}

void RateUsPanel::InitView() {
    BindView(true);
}

void RateUsPanel::ReleaseView() {
    BindView(false);
}

// A view that has just been switched in still needs its texts, so they are written again here.
void RateUsPanel::RefreshView(const engine::Ref<RateUsPanelView>&, const engine::Ref<RateUsPanelView>&) {
    Refresh();
}

}  // namespace solitaire
