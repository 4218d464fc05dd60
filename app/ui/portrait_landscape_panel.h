// PortraitLandscapePanel<T>: the base of every game panel but the launch panel. Its object holds the panel
// twice, in the children "portrait" and "landscape", each with a view component T listing that layout's
// elements. At start it shows the view of the current orientation and sets the canvas scaler to match the
// width in portrait and the height in landscape; on every orientation event it releases the current view,
// makes the matching one current and, at the end of that frame, lets the subclass carry state over
// (RefreshView). Subclasses supply InitView and ReleaseView, which run at every swap and so must undo each
// other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/orientation/screen_rotate_module.h"
#include "app/ui/i_returnable_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "framework/ui/z_panel.h"

namespace solitaire {

template <class T>
class PortraitLandscapePanel : public Zanvo::ZPanel, public IReturnablePanel {
public:
    // Not full screen, dynamic depth: the game's panels sort by open order.
    explicit PortraitLandscapePanel(std::string address) : ZPanel(std::move(address), false, kDynamicDepth) {}

    const engine::Ref<T>& Portrait() const { return _portrait; }
    const engine::Ref<T>& Landscape() const { return _landscape; }
    // The current view.
    const engine::Ref<T>& view() const { return _view; }

    bool interactable() const override {
        auto group = canvasGroup();
        return group && group->Interactable();
    }
    void OnPressReturn() override {}

    void ZStart() override {
        ZPanel::ZStart();
        _portrait = TakeView("portrait");
        _landscape = TakeView("landscape");
        if (_portrait) Hook("InitLanguageText", [&] { InitLanguageText(_portrait); });
        if (_landscape) Hook("InitLanguageText", [&] { InitLanguageText(_landscape); });
        MakeMatchingViewCurrent();
        _rotateToken = ScreenRotateModule::onScreenRotate.Add(SharedSelf<PortraitLandscapePanel>(),
                                                              &PortraitLandscapePanel::OnScreenRotateChanged);
    }

    // The view is released while the panel object surely still exists, then the panel is destroyed.
    void ZDestroy() override {
        if (isDestroyed()) return;
        ScreenRotateModule::onScreenRotate.Remove(_rotateToken);
        _rotateToken = 0;
        if (_view) ReleaseCurrentView();
        ZPanel::ZDestroy();
        _view = _portrait = _landscape = from = to = nullptr;
    }

protected:
    // After a view became current: at start and after every turn.
    virtual void InitView() = 0;
    // Before the current view is deactivated: at every turn and at destroy.
    virtual void ReleaseView() = 0;
    // Once for each view at start: its localised texts.
    virtual void InitLanguageText(const engine::Ref<T>&) {}
    // At the end of the frame of a turn, while the panel is open or asked to open (always, without
    // _refreshOnlyOpen).
    virtual void RefreshView(const engine::Ref<T>& /*from*/, const engine::Ref<T>& /*to*/) {}

    engine::Ref<T> _view;
    engine::Ref<T> _portrait;
    engine::Ref<T> _landscape;
    bool _refreshOnlyOpen = true;
    engine::Ref<T> from;
    engine::Ref<T> to;

private:
    engine::Ref<T> TakeView(const char* child) {
        auto go = gameobject();
        auto node = go ? go->Find(child) : nullptr;
        auto view = node ? node->template GetComponent<T>() : nullptr;
        if (!view) {
            Zanvo::Z::LogError(GetZType().FullName() + ": the panel object has no \"" + child +
                               "\" with its view");
            return nullptr;
        }
        node->SetActive(false);
        return view;
    }

    void MakeMatchingViewCurrent() {
        const bool portrait =
            ScreenRotateModule::CurScreenOrientation() == engine::ScreenOrientation::Portrait;
        _view = portrait ? _portrait : _landscape;
        if (auto scaler = canvasScale()) scaler->SetMatchWidthOrHeight(portrait ? 0.0f : 1.0f);
        if (!_view) return;
        _view->GetGameObject()->SetActive(true);
        Hook("InitView", [&] { InitView(); });
    }

    void ReleaseCurrentView() {
        Hook("ReleaseView", [&] { ReleaseView(); });
        if (_view) _view->GetGameObject()->SetActive(false);
    }

    void OnScreenRotateChanged(engine::ScreenOrientation) {
        if (isDestroyed()) return;
        from = _view;
        if (_view) ReleaseCurrentView();
        MakeMatchingViewCurrent();
        to = _view;
        auto entry = Zanvo::ZEntry::instance();
        if (!entry) return;
        std::weak_ptr<PortraitLandscapePanel> weak = SharedSelf<PortraitLandscapePanel>();
        entry->StartRoutine(RefreshAtEndOfFrame(weak));
    }

    static engine::Routine RefreshAtEndOfFrame(std::weak_ptr<PortraitLandscapePanel> weak) {
        co_await engine::WaitEndOfFrame{};
        auto self = weak.lock();
        if (!self || self->isDestroyed()) co_return;
        if (!self->_refreshOnlyOpen || self->requestOpened() || self->isOpened())
            self->Hook("RefreshView", [&] { self->RefreshView(self->from, self->to); });
    }

    // A hook that fails is logged and the swap goes on.
    template <class F>
    void Hook(const char* name, F&& call) {
        engine::Guard([&] { return GetZType().FullName() + "." + name; }, call);
    }

    int _rotateToken = 0;
};

}  // namespace solitaire
