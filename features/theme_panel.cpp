/*
 * Lets the player switch between backgrounds, card fronts and card backs, and shows the coins,
 * which a video can add to. A choice runs from SwithThemeType or a tap through a toggle to its
 * OnSelect method, which enables or disables that kind's group. Open and Closed form a pair around
 * the coin subscription and the taller info areas. Each view has its own toggles and lists, so
 * RefreshView carries the state across when the orientation changes.
 */
#include "features/theme_panel.h"

#include "app/archive/archive.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "engine/tween/tweens.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "screens/click_sound.h"
#include "screens/menu_panel.h"
#include "screens/value_binding.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzc_ops_node.h"

namespace solitaire {
namespace {

std::shared_ptr<ItemDataDict> Items() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    return archive ? archive->ItemDict() : nullptr;
}

int32_t Coins() {
    auto items = Items();
    return items ? items->GetItemNum(EItem::Coin) : 0;
}

}  // namespace

void ThemePanelView::RegisterType() {
    engine::ComponentTypes::Register<ThemePanelView>("ThemePanelView");
}

ThemePanel::ThemePanel() : PortraitLandscapePanel(Tools::GetAddress("themePanel", EAsset::Panel)) {}

void ThemePanel::InitLanguageText(const engine::Ref<ThemePanelView>& view) {
    if (view->title_text) view->title_text->SetText(LanguageText(EText::Theme));
    if (view->cardBack_text) view->cardBack_text->SetText(Zanvo::ZTools::GetLanguageText(105002));
    if (view->cardFront_text) view->cardFront_text->SetText(Zanvo::ZTools::GetLanguageText(105001));
    if (view->bg_text) view->bg_text->SetText(LanguageText(EText::Background));
    if (view->video_text) view->video_text->SetText(Zanvo::ZTools::GetLanguageText(108003));
}

void ThemePanel::BindView(bool on) {
    auto self = SharedSelf<ThemePanel>();
    BindValue(_view->bg_toggle, self, &ThemePanel::OnSelectBG, on);
    BindValue(_view->cardFront_toggle, self, &ThemePanel::OnSelectCardFront, on);
    BindValue(_view->cardBack_toggle, self, &ThemePanel::OnSelectCardBack, on);
    BindClick(_view->close_button, self, &ThemePanel::OnClickClose, on);
    BindClick(_view->coin_button, self, &ThemePanel::OnClickCoin, on);
    BindClick(_view->video_button, self, &ThemePanel::OnClickCoinAds, on);
}

std::shared_ptr<ThemeGroupCom> ThemePanel::GetOrNewGroup(EThemeType type,
                                                         const engine::Ref<LoopScrollRect>& list) {
    // A missing list gives no group, which is why the group members are tested before each use.
    if (!list) return nullptr;
    // Groups are found by their list, so returning to an earlier view gives back its group instead
    // of a second one on the same list.
    for (const auto& [known, group] : comDict)
        if (known == list) return group;
    auto group = Zanvo::Make<ThemeGroupCom>(type, list);
    comDict.emplace_back(list, group);
    // Done only for a new group, so none is registered twice.
    AddToDirveList(group);
    return group;
}

void ThemePanel::InitView() {
    BindView(true);
    // The lists start hidden, before the groups are fetched or made.
    for (const auto& list : {_view->bg_list, _view->cardFront_list, _view->cardBack_list})
        if (list) list->GetGameObject()->SetActive(false);
    _bgCom = GetOrNewGroup(EThemeType::GameBG, _view->bg_list);
    _cardFrontCom = GetOrNewGroup(EThemeType::CardFront, _view->cardFront_list);
    _cardBackCom = GetOrNewGroup(EThemeType::CardBack, _view->cardBack_list);
}

void ThemePanel::ReleaseView() {
    // The groups stay in comDict for the next time this view is used.
    BindView(false);
}

bool ThemePanel::MenuOpen() const {
    auto ui = Zanvo::Z::UIModule();
    auto menu = ui ? ui->GetPanel<MenuPanel>() : nullptr;
    return menu && !menu->isClosed();
}

void ThemePanel::GrowInfoAreas(bool grow) {
    // The change is relative, so the flag keeps a repeated Open from adding the height twice and
    // lets a shrink follow only a growth. With PinfoY at 100, a height of 600 would become 700 and
    // then 600 again.
    if (grow == _infoGrown) return;
    _infoGrown = grow;
    const float sign = grow ? 1.0f : -1.0f;
    // Both orientations are resized together, so a later rotation finds the other view at the
    // right height.
    for (const auto& [view, by] : {std::pair{_portrait, PinfoY}, std::pair{_landscape, LinfoY}}) {
        if (!view || !view->info_rect) continue;
        auto size = view->info_rect->SizeDelta();
        view->info_rect->SetSizeDelta({size.x, size.y + sign * by});
    }
}

void ThemePanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    // With the menu open, this panel hides its own close buttons and leaves the info areas at
    // their height.
    const bool hosted = MenuOpen();
    for (const auto& view : {_portrait, _landscape})
        if (view && view->close_button) view->close_button->GetGameObject()->SetActive(!hosted);
    if (!hosted) GrowInfoAreas(true);
    // A token of 0 means not subscribed, so opening again without a Closed between adds no second
    // listener.
    if (auto items = Items(); items && !_itemToken)
        _itemToken = items->onItemChange.Add(SharedSelf<ThemePanel>(), &ThemePanel::OnItemChanged);
    ShowCoins();
    auto type = EThemeType::GameBG;
    if (!args.empty()) {
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // argument is logged and the backgrounds are shown.
        if (const auto* given = std::any_cast<EThemeType>(&args[0]))
            type = *given;
        else
            Zanvo::Z::LogError("ThemePanel: the open argument is not a theme kind");
    }
    SwithThemeType(type);
}

void ThemePanel::SwithThemeType(EThemeType type) {
    if (!_view) return;
    // Backgrounds are the default, also for a kind that matches neither branch below.
    engine::Ref<engine::Toggle> toggle = _view->bg_toggle;
    std::shared_ptr<ThemeGroupCom> group = _bgCom;
    if (type == EThemeType::CardBack) {
        toggle = _view->cardBack_toggle;
        group = _cardBackCom;
    } else if (type == EThemeType::CardFront) {
        toggle = _view->cardFront_toggle;
        group = _cardFrontCom;
    }
    if (!toggle) return;
    // The toggle reports no change when it is on already.
    if (toggle->IsOn()) {
        // Does by hand what the OnSelect methods do on a change; otherwise opening the panel on
        // the kind already chosen would leave its group disabled.
        PlayClickSound();
        if (group) group->SetEnable(true);
    }
    toggle->SetIsOn(true);
}

void ThemePanel::OnSelectBG(bool isOn) {
    // Only the toggle going on makes a sound, so a switch that turns one off and another on clicks
    // once.
    if (isOn) PlayClickSound();
    if (_bgCom) _bgCom->SetEnable(isOn);
}

void ThemePanel::OnSelectCardFront(bool isOn) {
    if (isOn) PlayClickSound();
    if (_cardFrontCom) _cardFrontCom->SetEnable(isOn);
}

void ThemePanel::OnSelectCardBack(bool isOn) {
    if (isOn) PlayClickSound();
    if (_cardBackCom) _cardBackCom->SetEnable(isOn);
}

void ThemePanel::Closed() {
    PortraitLandscapePanel::Closed();
    if (_itemToken) {
        // The token is cleared even if the item data is gone, so the next Open can subscribe
        // again.
        if (auto items = Items()) items->onItemChange.Remove(_itemToken);
        _itemToken = 0;
    }
    if (!MenuOpen()) GrowInfoAreas(false);
}

void ThemePanel::ShowCoins() {
    if (_view && _view->coin_text) _view->coin_text->SetText(std::to_string(Coins()));
}

void ThemePanel::OnItemChanged(EItem item, int32_t, int32_t) {
    if (item == EItem::Coin) ShowCoins();
}

void ThemePanel::OnClickClose() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<ThemePanel>(false);
}

void ThemePanel::OnClickCoinAds() {
    // Held weakly, so a running video does not keep a destroyed panel alive.
    std::weak_ptr<ThemePanel> weak = SharedSelf<ThemePanel>();
    Kuzo::KuzoSDK::AdVideoShow(std::string(Kuzo::NameOf(Kuzo::KZCOPSNode::v_getCoin_theam)),
                               [weak](bool done) {
                                   if (auto self = weak.lock()) self->OnGetCoin(done);
                               });
}

void ThemePanel::OnGetCoin(bool isComplete) {
    if (!isComplete) return;
    auto items = Items();
    if (!items) return;
    // The coins are changed before the text, because the tween takes its final number from a fresh
    // Coins() call.
    items->ModifyItemNum(EItem::Coin, kVideoCoins);
    if (_view && _view->coin_text)
        engine::tween::TypeText(_view->coin_text, std::to_string(Coins()), 0.2f, true,
                                engine::tween::Scramble::Numerals);
}

void ThemePanel::RefreshView(const engine::Ref<ThemePanelView>& fromView,
                             const engine::Ref<ThemePanelView>& toView) {
    PortraitLandscapePanel::RefreshView(fromView, toView);
    // Without both views there is no state to carry over.
    if (!fromView || !toView) return;
    ShowCoins();
    // Copied rather than worked out again, so the button stays as Open decided it.
    if (fromView->close_button && toView->close_button)
        toView->close_button->GetGameObject()->SetActive(
            fromView->close_button->GetGameObject()->ActiveSelf());
    const std::pair<engine::Ref<engine::Toggle>, engine::Ref<engine::Toggle>> toggles[] = {
        {fromView->bg_toggle, toView->bg_toggle},
        {fromView->cardFront_toggle, toView->cardFront_toggle},
        {fromView->cardBack_toggle, toView->cardBack_toggle}};
    // Only the toggle that is on is carried over.
    for (const auto& [old, now] : toggles)
        if (old && now && old->IsOn()) now->SetIsOn(true);
    const std::pair<std::shared_ptr<ThemeGroupCom>, engine::Ref<engine::Toggle>> groups[] = {
        {_bgCom, toView->bg_toggle},
        {_cardFrontCom, toView->cardFront_toggle},
        {_cardBackCom, toView->cardBack_toggle}};
    // A separate pass after all toggles are set: a toggle that was on already reports nothing, so
    // each group is matched to its toggle's final state here.
    for (const auto& [group, toggle] : groups)
        if (group && toggle) group->SetEnable(toggle->IsOn());
}

}  // namespace solitaire
