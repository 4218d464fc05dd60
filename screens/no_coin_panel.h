// NoCoinPanel: offers 100 coins for one rewarded video when the player has too few for a theme. The opener
// names the operations node of the video (the first open argument, a KZCOPSNode); without one it is
// v_getCoin_popUp. A completed video grants the coins and closes the pop-up; anything else leaves it open.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"
#include "sdk/operations/kzc_ops_node.h"

namespace solitaire {

class NoCoinPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> reward_text;
    engine::Ref<engine::Button> video_button;
    engine::Ref<engine::Text> video_text;

    ENGINE_FIELDS(title_text, close_button, reward_text, video_button, video_text)

    static void RegisterType();
};

class NoCoinPanel : public PortraitLandscapePanel<NoCoinPanelView> {
public:
    static constexpr int kRewardCoins = 100;
    // The text ids of the title and of the video button.
    static constexpr int kTitleText = 108000;
    static constexpr int kVideoText = 108003;

    NoCoinPanel();

    Kuzo::KZCOPSNode node() const { return _node; }

    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;

    void OnClickVideo();
    // The video's result.
    void GetCoin(bool isComplete);
    void OnCloseNotCoin();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<NoCoinPanelView>& view) override;

private:
    // Wires (on) or unwires every button of the current view.
    void BindView(bool on);

    Kuzo::KZCOPSNode _node = Kuzo::KZCOPSNode::v_getCoin_popUp;
};

}  // namespace solitaire
