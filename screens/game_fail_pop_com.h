// GameFailPopCom: the no-moves pop-up inside the in-game screen, one per view, wrapping the view's root. Its
// ways out: back to the table (or the close button), a new deal, or the magic wand: with a wand in stock it
// hides at once and collects a card one second later; with none it opens the wand offer and hides only when
// the offer's video was watched. Every hide gives card input back.
#pragma once

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/objects/z_game_object.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class GameFailPopView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Text> msg_text;
    engine::Ref<engine::Button> failBack_button;
    engine::Ref<engine::Text> failBack_text;
    engine::Ref<engine::Button> failNewDeal_button;
    engine::Ref<engine::Text> failNewDeal_text;
    engine::Ref<engine::Button> useMagic_button;
    engine::Ref<engine::Text> useMagic_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Toggle> failNoShow_toggle;
    engine::Ref<engine::Text> failNoShow_text;

    static void RegisterType();
};

class GameFailPopCom : public Zanvo::ZGameObject {
public:
    explicit GameFailPopCom(const engine::Ref<engine::GameObject>& instance);

    bool isShow() const { return _isShow; }
    const engine::Ref<GameFailPopView>& view() const { return _view; }

    void ZStart() override;
    void ZDestroy() override;

    void Show();
    void Hide();
    // Hidden without giving card input back (nothing was shown that blocked it).
    void PutAway();

    void OnClickFailBack();
    void OnClickFailDeal();
    void OnClickMagicWand();
    void OnFailTipChanged(bool isOn);
    void OnMagicVideoClose(bool videoDone);

private:
    // Wires (on) or unwires the buttons and the toggle.
    void BindView(bool on);

    engine::Ref<GameFailPopView> _view;
    bool _isShow = false;
    int _videoCloseToken = 0;
};

}  // namespace solitaire
