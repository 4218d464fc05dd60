// RateUsPanel: asks the player to rate the game. The game flow opens it when a deal is ready, with the
// operations item of the node "pop_lvStart" (the first open argument, a std::shared_ptr<Kuzo::KZOPSItem>).
// OK runs the item and sends the store-rating request, unless the item's own action is that request; Cancel
// and the close button only close. Every way out gives card input back to the running deal.
#pragma once

#include <memory>

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"
#include "sdk/operations/kzops_item.h"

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

    RateUsPanel();

    // The item of the prompt on show; empty before an opening with one and after the close.
    const std::shared_ptr<Kuzo::KZOPSItem>& item() const { return mItem; }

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

    std::shared_ptr<Kuzo::KZOPSItem> mItem;
};

}  // namespace solitaire
