// RateUsPanel: asks the player to rate the game. The game flow opens it with the operations item of the
// node "pop_lvStart" (the first open argument). OK runs the item and sends the store-rating request, unless
// the item's own action already was that request; Cancel and the close button only close. Every way out
// gives card input back to the running deal.
//
// The operations items and the game controller live in layers this one cannot name yet, so the program
// binds what the prompt asks of them.
#pragma once

#include <any>
#include <functional>

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class RateUsPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> message_text;
    engine::Ref<engine::Button> cancle_button;
    engine::Ref<engine::Text> cancle_text;
    engine::Ref<engine::Button> ok_button;
    engine::Ref<engine::Text> ok_text;

    ENGINE_FIELDS(title_text, close_button, message_text, cancle_button, cancle_text, ok_button, ok_text)

    static void RegisterType();
};

class RateUsPanel : public PortraitLandscapePanel<RateUsPanelView> {
public:
    // The host's store-rating request.
    static constexpr int kRateRequest = 517;

    // Runs the operations item with no callback (KZOPSItem.ActionClick); true when its action was the
    // store-rating request itself. Empty: items are not run.
    static inline std::function<bool(const std::any& item)> ItemActionClick;
    // Gives card input back to the running deal (GamePlayManager.BackGame); empty: nothing.
    static inline std::function<void()> BackGame;

    RateUsPanel();

    // The item of the prompt on show; empty before an opening with one and after the close.
    const std::any& item() const { return mItem; }

    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Close(bool direct) override;

    void OnClickOk();
    void OnClickCancle();
    void OnClickClose();

protected:
    void InitView() override;
    void ReleaseView() override;
    void RefreshView(const engine::Ref<RateUsPanelView>& from,
                     const engine::Ref<RateUsPanelView>& to) override;

private:
    // Wires (on) or unwires every button of the current view.
    void BindView(bool on);

    void Refresh();

    std::any mItem;
};

}  // namespace solitaire
