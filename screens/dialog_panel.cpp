#include "screens/dialog_panel.h"

#include "app/ui/tools.h"
#include "app/ui/ui_module.h"
#include "engine/assets/component_types.h"
#include "framework/core/z.h"
#include "framework/core/z_tools.h"

namespace solitaire {

void DialogPanelView::RegisterType() {
    engine::ComponentTypes::Register<DialogPanelView>("DialogPanelView")
        .Field("title_text", &DialogPanelView::title_text)
        .Field("close_button", &DialogPanelView::close_button)
        .Field("message_text", &DialogPanelView::message_text)
        .Field("ok_button", &DialogPanelView::ok_button)
        .Field("ok_text", &DialogPanelView::ok_text)
        .Field("cancel_button", &DialogPanelView::cancel_button)
        .Field("cancel_text", &DialogPanelView::cancel_text);
}

DialogPanel::DialogPanel() : PortraitLandscapePanel(Tools::GetAddress("dialogPanel", EAsset::Panel)) {}

void DialogPanel::ShowDialog(DialogArg arg) {
    _requests.push_back(std::move(arg));
    auto ui = Zanvo::Z::UIModule<UIModule>();
    auto panel = ui ? ui->GetPanel<DialogPanel>() : nullptr;
    if (panel && panel->view()) return;  // open: it shows the queue in order
    if (ui) ui->OpenPanel<DialogPanel>();
}

void DialogPanel::InitView() {
    auto self = std::static_pointer_cast<DialogPanel>(shared_from_this());
    if (view()->ok_button) view()->ok_button->onClick.AddListener(self, &DialogPanel::OnOk);
    if (view()->close_button) view()->close_button->onClick.AddListener(self, &DialogPanel::OnClose);
    ShowFront();
}

void DialogPanel::ReleaseView() {
    if (!view()) return;
    auto self = std::static_pointer_cast<DialogPanel>(shared_from_this());
    if (view()->ok_button) view()->ok_button->onClick.RemoveListener(self, &DialogPanel::OnOk);
    if (view()->close_button) view()->close_button->onClick.RemoveListener(self, &DialogPanel::OnClose);
}

void DialogPanel::ShowFront() {
    if (_requests.empty() || !view()) return;
    const auto& arg = _requests.front();
    auto text = [](const engine::Ref<engine::Text>& t, int id) {
        if (t) t->SetText(Zanvo::ZTools::GetLanguageText(id));
    };
    text(view()->title_text, arg.titleId);
    text(view()->message_text, arg.messageId);
    text(view()->ok_text, arg.okTextId);
    if (view()->cancel_button) view()->cancel_button->GetGameObject()->SetActive(arg.showCancel);
    if (view()->close_button) view()->close_button->GetGameObject()->SetActive(arg.showClose);
}

void DialogPanel::Finish(bool ok) {
    if (_requests.empty()) return;
    auto arg = std::move(_requests.front());
    _requests.pop_front();
    if (ok && arg.okAction) arg.okAction();
    if (arg.closeCallback) arg.closeCallback();
    if (!_requests.empty()) {
        ShowFront();
        return;
    }
    if (auto ui = Zanvo::Z::UIModule<UIModule>()) ui->ClosePanel<DialogPanel>();
}

void DialogPanel::RefreshView(const engine::Ref<DialogPanelView>&, const engine::Ref<DialogPanelView>&) {}

}  // namespace solitaire
