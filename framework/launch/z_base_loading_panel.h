// ZBaseLoadingPanel: a panel with a loading bar that follows the progress of the game machine's trunk state
// (when that is a progress state), moving towards it by at most one step per update and falling back when
// the target falls below it; past 0.999 it shows exactly 1. ZLaunchPanel is the launch's loading panel:
// full screen at fixed depth 1000, counting one completed launch of this app version per opening once its
// target reaches 1.
#pragma once

#include <string>

#include "framework/ui/z_panel.h"

namespace Zanvo {

class ZBaseLoadingPanel : public ZPanel {
public:
    using ZPanel::ZPanel;

    float targetRate() const { return _targetRate; }
    float currentRate() const { return _currentRate; }

    void ZUpdate() override;
    void Open(bool direct, const ZPanelArgs& args) override;
    // The bar's largest move per update.
    virtual float step_by_step_rate() const { return 0.01f; }

protected:
    float _targetRate = 0;
    float _currentRate = 0;

private:
    int loggedTenths_ = -1;
    int loggedTargetTenths_ = -1;
};

class ZLaunchPanel : public ZBaseLoadingPanel {
public:
    static constexpr int32_t kFixDepth = 1000;

    explicit ZLaunchPanel(std::string address);

    void ZUpdate() override;
    void Opened() override;

protected:
    bool _doStstistics = false;
};

}  // namespace Zanvo
