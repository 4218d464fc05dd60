// DialogPanel: the modal dialog. Requests (DialogArg) are queued by ShowDialog and shown one at a time in the
// order they were made; every button runs its own callback (OK or Cancel), then the request's close
// callback, then closes the dialog, and the next request opens one frame after the dialog has closed.
#pragma once

#include <deque>
#include <memory>

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"
#include "screens/dialog_arg.h"

namespace solitaire {

class DialogPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> message_text;
    engine::Ref<engine::Button> ok_button;
    engine::Ref<engine::Text> ok_text;
    engine::Ref<engine::Button> cancel_button;
    engine::Ref<engine::Text> cancel_text;

    ENGINE_FIELDS(title_text, close_button, message_text, ok_button, ok_text, cancel_button, cancel_text)

    static void RegisterType();
};

class DialogPanel : public PortraitLandscapePanel<DialogPanelView> {
public:
    DialogPanel();

    // Queues the request; when no dialog is up, the next frame opens it.
    static void ShowDialog(std::shared_ptr<DialogArg> arg);
    // The requests still waiting, for the whole run.
    static size_t RequestCount() { return RequestQueue().size(); }
    // Forgets the waiting requests (for tests).
    static void ClearRequests() { RequestQueue().clear(); }

    // The request on show; null while none is.
    const std::shared_ptr<DialogArg>& arg() const { return _arg; }

    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Close(bool direct) override;
    void Closed() override;

    void OnClickOk();
    void OnClickCancle();
    void OnClickClose();

protected:
    void InitView() override;
    void ReleaseView() override;
    void RefreshView(const engine::Ref<DialogPanelView>& from,
                     const engine::Ref<DialogPanelView>& to) override;

private:
    // Wires (on) or unwires every button of the current view.
    void BindView(bool on);

    static std::deque<std::shared_ptr<DialogArg>>& RequestQueue();
    static void StartCheckNextRequest();
    void Refresh();

    std::shared_ptr<DialogArg> _arg;
    DialogArg::Callback _onOkCallback;
    DialogArg::Callback _onCancleCallback;
    DialogArg::Callback _onCloseCallback;
};

}  // namespace solitaire
