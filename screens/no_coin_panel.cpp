/*
 * Trades a rewarded video for coins. Open settles which operations node the video is shown under,
 * OnClickVideo asks the SDK to show it, and the result comes back to GetCoin, which pays
 * kRewardCoins into the item data and closes the panel. The close button goes straight to closing,
 * without a payment.
 */
#include "screens/no_coin_panel.h"

#include <string>

#include "app/archive/archive.h"
#include "app/records/item_data.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "screens/click_sound.h"
#include "sdk/facade/kuzo_sdk.h"

namespace solitaire {

void NoCoinPanelView::RegisterType() {
    engine::ComponentTypes::Register<NoCoinPanelView>("NoCoinPanelView");
}

NoCoinPanel::NoCoinPanel() : PortraitLandscapePanel(Tools::GetAddress("noCoinPanel", EAsset::Panel)) {}

void NoCoinPanel::InitLanguageText(const engine::Ref<NoCoinPanelView>& view) {
    if (view->title_text) view->title_text->SetText(Zanvo::ZTools::GetLanguageText(kTitleText));
    // Written out by hand, so a change of kRewardCoins has to be repeated here.
    if (view->reward_text) view->reward_text->SetText("+100");
    if (view->video_text) view->video_text->SetText(Zanvo::ZTools::GetLanguageText(kVideoText));
}

void NoCoinPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    // Reset at each opening, so the node of an earlier opener does not carry over; an argument of
    // another type is logged and leaves this default.
    _node = Kuzo::KZCOPSNode::v_getCoin_popUp;
    if (args.empty()) return;
    if (const auto* node = std::any_cast<Kuzo::KZCOPSNode>(&args[0]))
        _node = *node;
    else
        Zanvo::Z::LogError("NoCoinPanel: the open argument is not an operations node");
}

void NoCoinPanel::OnClickVideo() {
    // The callback holds the panel weakly, so a running video does not keep it alive, and a result
    // that comes after it is gone does nothing.
    std::weak_ptr<NoCoinPanel> weak = SharedSelf<NoCoinPanel>();
    Kuzo::KuzoSDK::AdVideoShow(std::string(Kuzo::NameOf(_node)), [weak](bool isComplete) {
        if (auto self = weak.lock()) self->GetCoin(isComplete);
    });
}

void NoCoinPanel::GetCoin(bool isComplete) {
    if (!isComplete) return;
    if (auto archive = Zanvo::Z::ArchiveModule<Archive>(); archive && archive->ItemDict())
        archive->ItemDict()->ModifyItemNum(EItem::Coin, kRewardCoins);
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<NoCoinPanel>(false);
}

void NoCoinPanel::OnCloseNotCoin() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<NoCoinPanel>(false);
}

void NoCoinPanel::BindView(bool on) {
    auto self = SharedSelf<NoCoinPanel>();
    BindClick(_view->close_button, self, &NoCoinPanel::OnCloseNotCoin, on);
    BindClick(_view->video_button, self, &NoCoinPanel::OnClickVideo, on);
}

void NoCoinPanel::InitView() {
    BindView(true);
}

void NoCoinPanel::ReleaseView() {
    BindView(false);
}

}  // namespace solitaire
