#include "screens/magic_wand_video_panel.h"

#include <memory>

#include "app/archive/archive.h"
#include "app/records/item_data.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "screens/click_sound.h"
#include "screens/play_controller.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/game/resource_event.h"

namespace solitaire {
namespace {

std::shared_ptr<ItemDataDict> Items() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    return archive ? archive->ItemDict() : nullptr;
}

}  // namespace

void MagicWandVideoPanelView::RegisterType() {
    engine::ComponentTypes::Register<MagicWandVideoPanelView>("MagicWandVideoPanelView");
}

MagicWandVideoPanel::MagicWandVideoPanel()
    : PortraitLandscapePanel(Tools::GetAddress("magicWandVideoPanel", EAsset::Panel)) {}

void MagicWandVideoPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    _hasVideoDone = false;
}

void MagicWandVideoPanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    onCloseEvent.Invoke("MagicWandVideoPanel onCloseEvent", _hasVideoDone);
}

void MagicWandVideoPanel::OnClickOk() {
    std::weak_ptr<MagicWandVideoPanel> weak = SharedSelf<MagicWandVideoPanel>();
    Kuzo::KuzoSDK::AdVideoShow(kVideoNode, Kuzo::DelegateActionClick([weak](bool isComplete) {
                                   if (auto self = weak.lock()) self->OnVideoDone(isComplete);
                               }));
}

void MagicWandVideoPanel::OnVideoDone(bool isComplete) {
    if (!isComplete) return;
    auto items = Items();
    const int32_t count = items ? items->ModifyItemNum(EItem::MagicWand, 1) : 0;
    Kuzo::ResourceEvent::CommonResGet(Kuzo::KZCResType::magicWand, Kuzo::KZCResGetFrom::video, 1, count);
    _hasVideoDone = true;
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<MagicWandVideoPanel>(false);
    if (auto entry = Zanvo::ZEntry::instance()) entry->StartRoutine(IE_DelayUseMagic(1));
}

void MagicWandVideoPanel::OnClickClose() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<MagicWandVideoPanel>(false);
}

engine::Routine MagicWandVideoPanel::IE_DelayUseMagic(float time) {
    co_await engine::WaitSeconds{time};
    // The wand may have been spent meanwhile: a use without one would take the count below 0.
    auto items = Items();
    if (!items || items->GetItemNum(EItem::MagicWand) <= 0) co_return;
    if (auto controller = PlayController()) controller->MagicCollectCard();
}

void MagicWandVideoPanel::BindView(bool on) {
    auto self = SharedSelf<MagicWandVideoPanel>();
    BindClick(_view->close_button, self, &MagicWandVideoPanel::OnClickClose, on);
    BindClick(_view->ok_button, self, &MagicWandVideoPanel::OnClickOk, on);
}

void MagicWandVideoPanel::InitView() {
    BindView(true);
}

void MagicWandVideoPanel::ReleaseView() {
    BindView(false);
}

void MagicWandVideoPanel::InitLanguageText(const engine::Ref<MagicWandVideoPanelView>& view) {
    if (view->title_text) view->title_text->SetText(LanguageText(EText::MagicWand));
    if (view->message_text) view->message_text->SetText(LanguageText(EText::MagicWandVideoMsg));
    if (view->ok_text) view->ok_text->SetText(LanguageText(EText::MagicWandVideoBtn));
}

}  // namespace solitaire
