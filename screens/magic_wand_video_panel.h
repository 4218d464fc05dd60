// MagicWandVideoPanel: the offer of one magic wand for a rewarded video, opened by a wand button when the
// player has no wand (and, on the HUD, too few coins to buy one). A watched video adds the wand, closes the
// offer and uses the wand one second later; anything else leaves the offer open. Every close raises
// onCloseEvent with whether the video of that opening was watched.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "app/utilities/action_list.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class MagicWandVideoPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> message_text;
    engine::Ref<engine::Button> ok_button;
    engine::Ref<engine::Text> ok_text;

    ENGINE_FIELDS(title_text, close_button, message_text, ok_button, ok_text)

    static void RegisterType();
};

class MagicWandVideoPanel : public PortraitLandscapePanel<MagicWandVideoPanelView> {
public:
    static constexpr const char* kVideoNode = "v_use_magicWand";

    MagicWandVideoPanel();

    ActionList<bool> onCloseEvent;
    bool hasVideoDone() const { return _hasVideoDone; }

    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Close(bool direct) override;

    void OnClickOk();
    void OnClickClose();
    // The video's result.
    void OnVideoDone(bool isComplete);

    // Waits time seconds of game time on the entry object, then collects a card with a wand while one is in
    // stock (the controller spends it).
    static engine::Routine IE_DelayUseMagic(float time);

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<MagicWandVideoPanelView>& view) override;

private:
    void BindView(bool on);

    bool _hasVideoDone = false;
};

}  // namespace solitaire
