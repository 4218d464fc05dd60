/*
 * Shows queued requests one at a time. ShowDialog appends to a queue shared by the whole run, and
 * a routine asks the UI module for the panel a frame later. Open takes the front request and
 * Refresh copies its callbacks and texts into the view. Each button ends in OnClickClose, Close
 * drops the request, and Closed starts the check for the next one.
 */
#include "screens/dialog_panel.h"

#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "engine/core/routine.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "screens/click_sound.h"

namespace solitaire {
namespace {

// One frame later: asks for the dialog when a request waits. A dialog already up or queued to open leaves
// the request waiting for that dialog's close.
engine::Routine CheckNextRequest() {
    co_await engine::NextFrame{};
    // Counted after the wait, because the queue may have been emptied during that frame.
    if (DialogPanel::RequestCount() == 0) co_return;
    if (auto ui = Zanvo::Z::UIModule()) ui->OpenPanel<DialogPanel>(false);
}

// An empty text hides the button, so a request with a Cancel id of 0 shows no Cancel. Either
// reference may be null.
void Show(const engine::Ref<engine::Button>& button, const std::string& text,
          const engine::Ref<engine::Text>& label) {
    if (button) button->GetGameObject()->SetActive(!text.empty());
    if (label) label->SetText(text);
}

}  // namespace

void DialogPanelView::RegisterType() {
    engine::ComponentTypes::Register<DialogPanelView>("DialogPanelView");
}

DialogPanel::DialogPanel() : PortraitLandscapePanel(Tools::GetAddress("dialogPanel", EAsset::Panel)) {}

std::deque<std::shared_ptr<DialogArg>>& DialogPanel::RequestQueue() {
    static std::deque<std::shared_ptr<DialogArg>> queue;
    return queue;
}

void DialogPanel::StartCheckNextRequest() {
    if (auto entry = Zanvo::ZEntry::instance()) entry->StartRoutine(CheckNextRequest());
}

void DialogPanel::ShowDialog(std::shared_ptr<DialogArg> arg) {
    if (!arg) {
        Zanvo::Z::LogError("DialogPanel.ShowDialog: no request");
        return;
    }
    RequestQueue().push_back(std::move(arg));
    auto panel = Zanvo::Z::Panel<DialogPanel>();
    // While the panel is not closed nothing is started here; Closed will find the request in the
    // queue.
    if (panel && panel->isClosed()) StartCheckNextRequest();
}

void DialogPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    auto& queue = RequestQueue();
    if (queue.empty()) {
        Zanvo::Z::LogError("请求参数队列为空，请通过静态方法ShowDialog打开");
        return;
    }
    // Taken off the queue as it goes on show, so RequestCount covers only the requests still
    // waiting.
    _arg = queue.front();
    queue.pop_front();
    Refresh();
}

// Can run again for the same request, since it reads _arg and takes nothing from the queue.
void DialogPanel::Refresh() {
    if (!_arg || !_view) return;
    _onOkCallback = _arg->okCallback;
    _onCancleCallback = _arg->cancleCallback;
    _onCloseCallback = _arg->closeCallback;
    Show(_view->ok_button, _arg->okText(), _view->ok_text);
    Show(_view->cancel_button, _arg->cancleText(), _view->cancel_text);
    if (_view->close_button) _view->close_button->GetGameObject()->SetActive(_arg->showClose);
    if (_view->title_text) _view->title_text->SetText(_arg->title());
    if (_view->message_text) _view->message_text->SetText(_arg->dialogMsg());
}

void DialogPanel::OnClickOk() {
    // The local copy keeps the function alive while it runs, even if the callback leads to Close,
    // which clears the member.
    if (auto ok = _onOkCallback) ok();
    OnClickClose();
}

void DialogPanel::OnClickCancle() {
    if (auto cancle = _onCancleCallback) cancle();
    OnClickClose();
}

void DialogPanel::OnClickClose() {
    PlayClickSound();
    if (auto close = _onCloseCallback) close();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<DialogPanel>(false);
}

void DialogPanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    // Lets go of the request and its callbacks, so whatever they captured is not held by a closed
    // dialog.
    _arg = nullptr;
    _onOkCallback = _onCancleCallback = _onCloseCallback = nullptr;
}

void DialogPanel::Closed() {
    PortraitLandscapePanel::Closed();
    StartCheckNextRequest();
}

// Needs _view to be set, as it is read without a check.
void DialogPanel::BindView(bool on) {
    auto self = SharedSelf<DialogPanel>();
    BindClick(_view->ok_button, self, &DialogPanel::OnClickOk, on);
    BindClick(_view->cancel_button, self, &DialogPanel::OnClickCancle, on);
    BindClick(_view->close_button, self, &DialogPanel::OnClickClose, on);
}

void DialogPanel::InitView() {
    BindView(true);
}

void DialogPanel::ReleaseView() {
    BindView(false);
}

// Ignores both arguments and fills the current view from the request on show.
void DialogPanel::RefreshView(const engine::Ref<DialogPanelView>&, const engine::Ref<DialogPanelView>&) {
    Refresh();
}

}  // namespace solitaire
