// UIModule: the game's UI module. When it is made it constructs and registers every panel of the game, in
// the order of the game's panel registry (the first registered panel of a base type answers lookups by that
// type, so LaunchPanel answers for ZLaunchPanel); each frame, after driving the panels, it hands the back key
// to the top panel when that is open and interactable.
//
// The registry is the program's: the panels of the screens and features sit in layers above this one, so
// the program gives the list (SetPanelRegistry) before the entry object starts.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/z_ui_module.h"

namespace solitaire {

class UIModule : public Zanvo::ZUIModule {
public:
    using PanelMaker = std::function<Zanvo::ZPanel::Ptr()>;

    // The game's panels, in registration order. A UI module made later registers these.
    static void SetPanelRegistry(std::vector<PanelMaker> makers);
    static const std::vector<PanelMaker>& PanelRegistry();

    // A press within this many seconds of the last accepted one is dropped.
    static constexpr float kReturnPressGap = 0.2f;

    void ZStart() override;
    void ZUpdate() override;

    float preReturnPressTime() const { return _preReturnPressTime; }

protected:
    void Constructed() override;

private:
    void OnPressReturn();

    std::vector<Zanvo::ZPanel::Ptr> _excludeReturnPanelList;
    float _preReturnPressTime = 0;
};

}  // namespace solitaire
