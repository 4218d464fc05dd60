/*
 * Runs the pause pop-up from binding its buttons to placing the native advertisement. PopPanel
 * activates the object and starts the ShowNative routine, which waits for frames to end, calls
 * Init to compute the geometry and then passes size and position to the SDK. Init has to run
 * before the advertisement is shown, since _adSize and _adPos start at zero. Both buttons lead to
 * OnClickContinue, which resumes the game and hides the pop-up and the advertisement.
 */
#include "screens/pause_pop_panel_com.h"

#include <cmath>
#include <memory>

#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "screens/click_sound.h"
#include "screens/play_controller.h"
#include "sdk/facade/kuzo_sdk.h"

namespace solitaire {

void pausePopPanelView::RegisterType() {
    engine::ComponentTypes::Register<pausePopPanelView>("pausePopPanelView")
        .Field("box", &pausePopPanelView::box)
        .Field("title_text", &pausePopPanelView::title_text)
        .Field("continue_button", &pausePopPanelView::continue_button)
        .Field("continue_text", &pausePopPanelView::continue_text)
        .Field("close_button", &pausePopPanelView::close_button)
        .Field("ad_placeholder", &pausePopPanelView::ad_placeholder);
}

PausePopPanelCom::PausePopPanelCom(const engine::Ref<engine::GameObject>& instance,
                                   const engine::Ref<engine::Canvas>& canvas,
                                   engine::ScreenOrientation orientation)
    : ZGameObject(instance), _canvas(canvas), _orientation(orientation) {}

void PausePopPanelCom::ZStart() {
    ZGameObject::ZStart();
    _view = _gameobject ? _gameobject->GetComponent<pausePopPanelView>() : nullptr;
    // Without a view nothing is bound, and later uses of _view are guarded, so the object can
    // still be shown, hidden and destroyed.
    if (!_view) {
        Zanvo::Z::LogError("PausePopPanelCom: the pause pop-up has no view");
        return;
    }
    if (_view->title_text) _view->title_text->SetText(LanguageText(EText::PauseTitle));
    if (_view->continue_text) _view->continue_text->SetText(LanguageText(EText::Continue));
    BindView(true);
    _isPop = false;
}

// Dereferences _view unchecked; both callers test it first.
void PausePopPanelCom::BindView(bool on) {
    auto self = SharedSelf<PausePopPanelCom>();
    BindClick(_view->continue_button, self, &PausePopPanelCom::OnClickContinue, on);
    BindClick(_view->close_button, self, &PausePopPanelCom::OnClickContinue, on);
}

void PausePopPanelCom::ZDestroy() {
    // Makes a second destroy harmless. The buttons are unbound before the base class tears the
    // object down.
    if (isDestroyed()) return;
    if (_view) BindView(false);
    ZGameObject::ZDestroy();
}

// The advertisement is measured in screen pixels, the box in canvas units, hence the
// canvas-to-screen ratio. Portrait, 1080x1920 screen and 720x1280 canvas: side is 648, the box 648
// * (1280 / 1920) * 1.2 = 518.4 wide and 777.6 high, and the position (216, 636). Landscape,
// 1920x1080 and 1280x720: side is 540 and the box 360 by 450.
void PausePopPanelCom::Init() {
    auto canvasRect = _canvas ? _canvas->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Vector2 canvasSize =
        canvasRect ? engine::Vector2{canvasRect->GetRect().width, canvasRect->GetRect().height}
                   : engine::Vector2{};
    auto& device = engine::Device::Current();
    const auto resolution = device.CurrentResolution();
    const float rw = static_cast<float>(resolution.width);
    const float rh = static_cast<float>(resolution.height);
    float side = 0, boxWidth = 0, boxHeight = 0;
    if (_orientation == engine::ScreenOrientation::Portrait) {
        side = rw * 0.6f;
        // A zero screen height gives a box width of 0 instead of a division by zero.
        boxWidth = rh > 0 ? side * (canvasSize.y / rh) * 1.2f : 0;
        boxHeight = boxWidth * 1.5f;
    } else {
        side = rh * 0.5f;
        boxWidth = rw > 0 ? (canvasSize.x / rw) * side : 0;
        boxHeight = boxWidth * 1.25f;
    }
    _adSize = {side, side};
    if (_view && _view->box) _view->box->SetSizeDelta({boxWidth, boxHeight});
    _adPos = {static_cast<float>(device.ScreenWidth()) * 0.5f - side * 0.5f,
              static_cast<float>(device.ScreenHeight()) * 0.5f - side * 0.5f};
}

void PausePopPanelCom::PopPanel() {
    Kuzo::KuzoSDK::AdNativeHide();
    if (_gameobject) _gameobject->SetActive(true);
    if (auto entry = Zanvo::ZEntry::instance())
        entry->StartRoutine(ShowNative(std::weak_ptr<PausePopPanelCom>(SharedSelf<PausePopPanelCom>())));
    _isPop = true;
}

// Holds the pop-up weakly, so a pending routine does not keep it alive. The inner block drops its
// strong reference before the next wait, and the pop-up is checked again afterwards.
engine::Routine PausePopPanelCom::ShowNative(std::weak_ptr<PausePopPanelCom> weak) {
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitEndOfFrame{};
    {
        auto self = weak.lock();
        if (!self || self->isDestroyed()) co_return;
        self->Init();
    }
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitEndOfFrame{};
    auto self = weak.lock();
    if (!self || self->isDestroyed()) co_return;
    // The SDK call takes whole numbers, so fractions are cut off: a 1242-pixel-wide portrait
    // screen gives a side of 745.2, passed as 745.
    Kuzo::KuzoSDK::AdNativeShow(kNativeNode, static_cast<int32_t>(std::trunc(self->_adSize.x)),
                                static_cast<int32_t>(std::trunc(self->_adSize.y)),
                                static_cast<int32_t>(std::trunc(self->_adPos.x)),
                                static_cast<int32_t>(std::trunc(self->_adPos.y)));
}

void PausePopPanelCom::Hide() {
    Kuzo::KuzoSDK::AdNativeHide();
    if (_gameobject) _gameobject->SetActive(false);
    _isPop = false;
}

void PausePopPanelCom::OnClickContinue() {
    PlayClickSound();
    // With no running controller the pop-up still closes.
    if (auto controller = PlayController()) controller->BackGame();
    Hide();
}

}  // namespace solitaire
