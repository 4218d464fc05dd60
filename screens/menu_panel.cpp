/*
 * Switches hosted screens by tab and keeps the bar above them. A tab going on reaches ChangePanel
 * through ChangeBy: it closes the hosted screen and asks the UI module to open the chosen one, and
 * SetPanel, the open callback, stores the result. _changing blocks further changes between the
 * request and that answer. While the bar is open it listens to panel states; a hosted screen
 * starting to open arms _delay, and ZUpdate then brings the bar to the front. Close ends the
 * subscription and closes the hosted screen.
 */
#include "screens/menu_panel.h"

#include <array>

#include "app/tables/e_text.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "framework/ui/z_ui_module.h"
#include "screens/click_sound.h"
#include "screens/feature_links.h"
#include "screens/option_panel.h"
#include "screens/record_panel.h"
#include "screens/value_binding.h"

namespace solitaire {

void MenuPanelView::RegisterType() {
    engine::ComponentTypes::Register<MenuPanelView>("MenuPanelView");
}

MenuPanel::MenuPanel() : PortraitLandscapePanel(Tools::GetAddress("menuPanel", EAsset::Panel)) {}

std::vector<Zanvo::ZType> MenuPanel::HostedTypes() {
    return {Zanvo::ZType::Of<OptionPanel>(), Zanvo::ZType::Of<RecordPanel>(), FeatureLinks::themePanel,
            FeatureLinks::dailyChallengePanel};
}

void MenuPanel::ZStart() {
    PortraitLandscapePanel::ZStart();
    _zPanelSwitchBtnDict.clear();
    for (const auto& view : {_portrait, _landscape}) {
        if (!view) continue;
        // The types are copied here, so a FeatureLinks type set after the start does not reach the
        // map. The home toggle is left out because it hosts no screen.
        TabMap tabs{{Zanvo::ZType::Of<OptionPanel>(), view->options_extoggle},
                    {Zanvo::ZType::Of<RecordPanel>(), view->data_extoggle},
                    {FeatureLinks::themePanel, view->theme_extoggle},
                    {FeatureLinks::dailyChallengePanel, view->daily_extoggle}};
        _zPanelSwitchBtnDict.emplace_back(view, std::move(tabs));
    }
}

engine::Ref<ExToggle> MenuPanel::TabOf(const engine::Ref<MenuPanelView>& view,
                                       const Zanvo::ZType& type) const {
    // A null type must not match a tab whose own type is null.
    if (type.IsNull()) return nullptr;
    for (const auto& [known, tabs] : _zPanelSwitchBtnDict) {
        if (known != view) continue;
        for (const auto& [tabType, toggle] : tabs)
            if (tabType == type) return toggle;
    }
    return nullptr;
}

void MenuPanel::InitLanguageText(const engine::Ref<MenuPanelView>& view) {
    // The order has to follow on_texts and off_texts: index 3, for example, is the daily tab in
    // all three. Captions missing from a view's lists are skipped.
    static constexpr std::array<EText, 5> kCaptions = {EText::Setting, EText::Theme, EText::Home,
                                                       EText::Daily, EText::Data};
    for (size_t i = 0; i < kCaptions.size(); ++i) {
        if (i < view->on_texts.size() && view->on_texts[i])
            view->on_texts[i]->SetText(LanguageText(kCaptions[i]));
        if (i < view->off_texts.size() && view->off_texts[i])
            view->off_texts[i]->SetText(LanguageText(kCaptions[i]));
    }
}

void MenuPanel::BindView(bool on) {
    auto self = SharedSelf<MenuPanel>();
    BindValue(_view->options_extoggle, self, &MenuPanel::OnClickOption, on);
    BindValue(_view->data_extoggle, self, &MenuPanel::OnClickData, on);
    BindValue(_view->theme_extoggle, self, &MenuPanel::OnClickTheme, on);
    BindValue(_view->daily_extoggle, self, &MenuPanel::OnClickDaily, on);
}

void MenuPanel::InitView() {
    BindView(true);
}

void MenuPanel::ReleaseView() {
    BindView(false);
}

bool MenuPanel::ChangePanel(const Zanvo::ZType& type) {
    auto ui = Zanvo::Z::UIModule();
    if (!ui || type.IsNull() || !ui->GetPanel(type) || _changing) return false;
    // Raised before the request: were it raised afterwards, a callback run inside OpenPanel would
    // clear it too early and the bar would stay locked.
    _changing = true;
    // A request for the type already hosted leaves that screen open.
    if (_curPanel && _curPanel->GetZType() != type) ui->ClosePanel(_curPanel, false);
    std::weak_ptr<MenuPanel> weak = SharedSelf<MenuPanel>();
    const bool asked = ui->OpenPanel(type, false, [weak](const Zanvo::ZPanel::Ptr& panel) {
        if (auto self = weak.lock()) self->SetPanel(panel);
    });
    // A screen that is already open or queued would answer only when it closes: nothing waits for it.
    if (!asked) _changing = false;
    return true;
}

void MenuPanel::SetPanel(const Zanvo::ZPanel::Ptr& panel) {
    _curPanel = panel;
    _changing = false;
}

void MenuPanel::ChangeBy(bool isOn, const Zanvo::ZType& type) {
    // The tab going off reports too and is ignored; the click is heard only when the change was
    // accepted.
    if (isOn && ChangePanel(type)) PlayClickSound();
}

void MenuPanel::OnClickOption(bool isOn) {
    ChangeBy(isOn, Zanvo::ZType::Of<OptionPanel>());
}

void MenuPanel::OnClickData(bool isOn) {
    ChangeBy(isOn, Zanvo::ZType::Of<RecordPanel>());
}

void MenuPanel::OnClickTheme(bool isOn) {
    ChangeBy(isOn, FeatureLinks::themePanel);
}

void MenuPanel::OnClickDaily(bool isOn) {
    ChangeBy(isOn, FeatureLinks::dailyChallengePanel);
}

void MenuPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    if (!args.empty()) {
        if (const auto* type = std::any_cast<Zanvo::ZType>(&args[0])) {
            if (auto tab = TabOf(_view, *type)) tab->SetIsOn(true);
            // If turning the tab on has already started the change through its handler, this call
            // is refused while _changing is set. If the tab has no toggle, or its handler did not
            // run, this call does the work.
            ChangePanel(*type);
        } else {
            Zanvo::Z::LogError("MenuPanel: the open argument is not a panel type");
        }
    }
    auto ui = Zanvo::Z::UIModule();
    // A zero token means not subscribed, so a second Open without a Close adds no second listener.
    if (ui && !_stateToken)
        _stateToken = ui->onPanelStateChange.Add(SharedSelf<MenuPanel>(), &MenuPanel::OnPanelStateChange);
}

void MenuPanel::OnPanelStateChange(const Zanvo::ZPanel::Ptr& panel, Zanvo::EPanelState state) {
    if (!panel || state != Zanvo::EPanelState::Opening) return;
    const auto type = panel->GetZType();
    for (const auto& hosted : HostedTypes())
        if (!hosted.IsNull() && type.Is(hosted)) {
            // With _delay at 1 the next ZUpdate counts it down to 0 and focuses the bar; several
            // openings before that update still give one focus.
            _delay = 1;
            return;
        }
}

void MenuPanel::ZUpdate() {
    PortraitLandscapePanel::ZUpdate();
    if (_delay <= 0) return;
    if (--_delay > 0) return;
    if (auto ui = Zanvo::Z::UIModule()) ui->FocusPanel(SharedSelf<Zanvo::ZPanel>());
}

void MenuPanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    auto ui = Zanvo::Z::UIModule();
    if (ui && _stateToken) ui->onPanelStateChange.Remove(_stateToken);
    _stateToken = 0;
    if (ui && _curPanel && !_curPanel->isClosed()) ui->ClosePanel(_curPanel, false);
}

void MenuPanel::Closed() {
    PortraitLandscapePanel::Closed();
    // Kept until here, so that a turn of the screen during closing can still mark the hosted
    // screen's tab.
    _curPanel = nullptr;
}

void MenuPanel::RefreshView(const engine::Ref<MenuPanelView>& fromView,
                            const engine::Ref<MenuPanelView>& toView) {
    PortraitLandscapePanel::RefreshView(fromView, toView);
    if (!toView) return;
    // The states are set without notice, so the tab handlers do not change the hosted screen. With
    // an old view given, its toggles are copied last and override the mark made from _curPanel;
    // without one, that mark is all.
    if (_curPanel)
        if (auto tab = TabOf(toView, _curPanel->GetZType())) tab->SetIsOnWithoutNotify(true);
    if (!fromView) return;
    const std::pair<engine::Ref<ExToggle>, engine::Ref<ExToggle>> tabs[] = {
        {fromView->options_extoggle, toView->options_extoggle},
        {fromView->theme_extoggle, toView->theme_extoggle},
        {fromView->home_extoggle, toView->home_extoggle},
        {fromView->daily_extoggle, toView->daily_extoggle},
        {fromView->data_extoggle, toView->data_extoggle}};
    for (const auto& [old, now] : tabs)
        if (old && now) now->SetIsOnWithoutNotify(old->IsOn());
}

}  // namespace solitaire
