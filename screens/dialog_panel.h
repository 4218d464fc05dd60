// DialogPanel: the modal dialog, and its view. Requests queue and show one at a time, in request order: the
// texts of the request, and OK (its action first) or close ending with the request's close callback.
#pragma once

#include <deque>

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"
#include "game/flow/game_screens.h"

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

    static void RegisterType();
};

class DialogPanel : public PortraitLandscapePanel<DialogPanelView> {
public:
    DialogPanel();

    // Queues the request and opens the dialog through the UI module.
    static void ShowDialog(DialogArg arg);

protected:
    void InitView() override;
    void ReleaseView() override;
    void RefreshView(const engine::Ref<DialogPanelView>& from,
                     const engine::Ref<DialogPanelView>& to) override;

private:
    void ShowFront();
    void OnOk() { Finish(true); }
    void OnClose() { Finish(false); }
    void Finish(bool ok);

    static inline std::deque<DialogArg> _requests;
};

}  // namespace solitaire
