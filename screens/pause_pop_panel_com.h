// PausePopPanelCom: the pause pop-up inside the in-game screen, one per view, wrapping the view's root. It
// asks the host for a native advertisement, a square centred on the screen, and sizes its backdrop box
// around it; continue and close give the table back.
#pragma once

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/objects/z_game_object.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class pausePopPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::RectTransform> box;
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> continue_button;
    engine::Ref<engine::Text> continue_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::GameObject> ad_placeholder;

    static void RegisterType();
};

class PausePopPanelCom : public Zanvo::ZGameObject {
public:
    static constexpr const char* kNativeNode = "nd_pause";

    PausePopPanelCom(const engine::Ref<engine::GameObject>& instance,
                     const engine::Ref<engine::Canvas>& canvas, engine::ScreenOrientation orientation);

    bool IsPop() const { return _isPop; }
    engine::Vector2 adSize() const { return _adSize; }
    engine::Vector2 adPos() const { return _adPos; }
    const engine::Ref<pausePopPanelView>& view() const { return _view; }

    void ZStart() override;
    void ZDestroy() override;

    void PopPanel();
    void Hide();
    // The advertisement's geometry and the backdrop box's size, from the canvas and the screen.
    void Init();
    void OnClickContinue();

private:
    void BindView(bool on);
    static engine::Routine ShowNative(std::weak_ptr<PausePopPanelCom> weak);

    engine::Ref<pausePopPanelView> _view;
    engine::Ref<engine::Canvas> _canvas;
    engine::ScreenOrientation _orientation;
    engine::Vector2 _adSize{};
    engine::Vector2 _adPos{};
    bool _isPop = false;
};

}  // namespace solitaire
