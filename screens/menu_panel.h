// MenuPanel: the tab bar that hosts one screen at a time: the settings, the themes, the daily challenge
// calendar and the statistics (the home tab hosts nothing). Choosing a tab closes the hosted screen and
// opens the chosen one; one frame after a hosted screen starts opening, the bar moves back above it. The
// optional open argument is the type (Zanvo::ZType) of the screen to host first.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/ui/ex_toggle.h"
#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/text.h"
#include "framework/core/z_type.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class MenuPanelView : public Zanvo::ZView {
public:
    engine::Ref<ExToggle> options_extoggle;
    engine::Ref<ExToggle> theme_extoggle;
    engine::Ref<ExToggle> home_extoggle;
    engine::Ref<ExToggle> daily_extoggle;
    engine::Ref<ExToggle> data_extoggle;
    // The on and the off caption of each tab: options, theme, home, daily, data.
    std::vector<engine::Ref<engine::Text>> on_texts;
    std::vector<engine::Ref<engine::Text>> off_texts;

    ENGINE_FIELDS(options_extoggle, theme_extoggle, home_extoggle, daily_extoggle, data_extoggle, on_texts,
                  off_texts)

    static void RegisterType();
};

class MenuPanel : public PortraitLandscapePanel<MenuPanelView> {
public:
    MenuPanel();

    const Zanvo::ZPanel::Ptr& curPanel() const { return _curPanel; }
    bool changing() const { return _changing; }

    // Hosts the screen of the type: false when the type is no registered panel or a change is under way.
    bool ChangePanel(const Zanvo::ZType& type);
    template <class T>
    bool ChangePanel() {
        return ChangePanel(Zanvo::ZType::Of<T>());
    }
    // The open callback of a hosted screen.
    void SetPanel(const Zanvo::ZPanel::Ptr& panel);

    void OnClickOption(bool isOn);
    void OnClickData(bool isOn);
    void OnClickTheme(bool isOn);
    void OnClickDaily(bool isOn);
    void OnPanelStateChange(const Zanvo::ZPanel::Ptr& panel, Zanvo::EPanelState state);

    void ZStart() override;
    void ZUpdate() override;
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Close(bool direct) override;
    void Closed() override;

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<MenuPanelView>& view) override;
    void RefreshView(const engine::Ref<MenuPanelView>& fromView,
                     const engine::Ref<MenuPanelView>& toView) override;

private:
    using TabMap = std::vector<std::pair<Zanvo::ZType, engine::Ref<ExToggle>>>;

    void BindView(bool on);
    // The hosted types, in tab map order.
    static std::vector<Zanvo::ZType> HostedTypes();
    engine::Ref<ExToggle> TabOf(const engine::Ref<MenuPanelView>& view, const Zanvo::ZType& type) const;
    void ChangeBy(bool isOn, const Zanvo::ZType& type);

    Zanvo::ZPanel::Ptr _curPanel;
    bool _changing = false;
    int32_t _delay = 0;
    std::vector<std::pair<engine::Ref<MenuPanelView>, TabMap>> _zPanelSwitchBtnDict;
    int _stateToken = 0;
};

}  // namespace solitaire
