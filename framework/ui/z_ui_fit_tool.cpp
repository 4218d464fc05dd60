/*
 * Shifts a UI element inwards by the margins between the screen and its safe area. Start records
 * the original placement, LateUpdate counts down the passes and measures the margins, and Adjust
 * turns them into shifts added to that original. OnDestroy puts the original placement back. Start
 * must therefore have run before the other steps have anything to work on.
 */
#include "framework/ui/z_ui_fit_tool.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "framework/entry/z.h"

namespace Zanvo {

bool ZUIFitTool::requestAdjust = true;

void ZUIFitTool::Start() {
    auto go = GetGameObject();
    _canvas = go->GetComponentInParent<engine::Canvas>();
    _canvasScale = go->GetComponentInParent<engine::CanvasScaler>();
    _rectTransform = GetTransform().As<engine::RectTransform>();
    auto rect = _rectTransform.Lock();
    if (!rect) {
        // Nothing to fit: counts as fitted, so no one waits for a pass that never comes.
        Z::LogError("ZUIFitTool on " + go->Path() + " needs a RectTransform; it fits nothing");
        OnPassDone();
        return;
    }
    _parentRTF = rect->Parent().As<engine::RectTransform>();
    _originAnchoredPosition = rect->AnchoredPosition();
    _originAnchoredMin = rect->AnchorMin();
    _originAnchoredMax = rect->AnchorMax();
}

void ZUIFitTool::LateUpdate() {
    // The reference stays empty when Start found no rect transform, so such an element stops here.
    if (!RequestAdjust() || !_rectTransform) return;
    auto* app = engine::App::Current();
    if (!app) return;
    auto& device = app->Service<engine::Device>();
    auto orientation = device.Orientation();
    int frame = static_cast<int>(engine::Time::FrameCount());
    // The stored orientation begins as Unknown, so the first known one starts a fit just as a
    // later turn does.
    if (orientation != _currentOrientation && _adjustCount <= 0) {
        _adjustCount = PassCount();
        _adjustStartFrame = frame;
        OnFitStarted();
    }
    if (_adjustCount <= 0) return;
    // With the default 4 passes and interval 10, the passes fall 0, 10, 20 and 30 frames after the
    // start. The lower bound of 1 keeps the remainder from dividing by zero.
    if ((frame - _adjustStartFrame) % std::max(1, PassInterval()) != 0) return;
    // Stored only with the last pass, so a turn during a fit is picked up by the remaining passes,
    // which measure again, and starts no second fit.
    if (--_adjustCount == 0) _currentOrientation = orientation;
    engine::Rect safe = engine::SafeArea::Get();
    float width = static_cast<float>(app->ScreenWidth()), height = static_cast<float>(app->ScreenHeight());
    _offsetLeft = safe.x;
    // What the safe area leaves over: width 1000 with safe x 40 and safe width 930 gives left 40
    // and right 30.
    _offsetRight = width - safe.width - _offsetLeft;
    _offsetBottom = safe.y;
    _offsetTop = height - safe.height - safe.y;
    Adjust();
    OnPassDone();
}

void ZUIFitTool::Adjust() {
    auto canvas = _canvas.Lock();
    auto scaler = _canvasScale.Lock();
    auto rect = _rectTransform.Lock();
    if (!rect) return;
    if (!canvas) {
        Z::LogError("在父节点中找不到 Canvas组件,无法执行适配逻辑……");
        return;
    }
    if (!scaler) {
        Z::LogError("在父节点中找不到 CanvasScale组件,无法执行适配逻辑……");
        return;
    }
    if (scaler->UiScaleMode() == engine::ScaleMode::ScaleWithScreenSize) {
        auto* app = engine::App::Current();
        engine::Vector2 reference = scaler->ReferenceResolution();
        float screenWidth = static_cast<float>(app->ScreenWidth());
        float screenHeight = static_cast<float>(app->ScreenHeight());
        // A reference side of zero gives scale 1 instead of a division by zero.
        _widthScale = reference.x > 0 ? screenWidth / reference.x : 1;
        _heightScale = reference.y > 0 ? screenHeight / reference.y : 1;
        float match = std::clamp(scaler->MatchWidthOrHeight(), 0.0f, 1.0f);
        // Linear blend of both scales: width scale 1, height scale 1.25 and match 0.5 give 1.125.
        // Match 0 uses the width alone, 1 the height alone.
        _realScale = _widthScale + (_heightScale - _widthScale) * match;
        _anchoredPositionOffset = {0, 0};
        _anchorsMinOffset = {0, 0};
        _anchorsMaxOffset = {0, 0};
        bool stretchedX = !engine::Approximately(_originAnchoredMin.x, _originAnchoredMax.x);
        bool stretchedY = !engine::Approximately(_originAnchoredMin.y, _originAnchoredMax.y);
        switch (fitSide) {
            case Side::Top:
                // Pixels become canvas units, and y grows upwards: a top margin of 90 at scale 1.5
                // moves the element by -60.
                if (!stretchedY) _anchoredPositionOffset = {0, -_offsetTop / _realScale};
                break;
            case Side::Right:
                if (!stretchedX) _anchoredPositionOffset = {-_offsetRight / _realScale, 0};
                break;
            case Side::Bottom:
                if (!stretchedY) _anchoredPositionOffset = {0, _offsetBottom / _realScale};
                break;
            case Side::Left:
                if (!stretchedX) _anchoredPositionOffset = {_offsetLeft / _realScale, 0};
                break;
        }
        // A parent without a size gives no anchor shift rather than an infinite one.
        engine::Rect parent = _parentRTF ? _parentRTF->GetRect() : engine::Rect{};
        if (stretchedY && parent.height > 0) {
            // Anchors are fractions of the parent, so the margin is also divided by its size: 90
            // pixels at scale 1.5 in a parent 1200 high shift by 0.05. The four flags, not
            // fitSide, choose the edges here.
            if (_adjustAnchorsMinY) _anchorsMinOffset.y = _offsetBottom / _realScale / parent.height;
            if (_adjustAnchorsMaxY) _anchorsMaxOffset.y = -_offsetTop / _realScale / parent.height;
        }
        if (stretchedX && parent.width > 0) {
            if (_adjustAnchorsMinX) _anchorsMinOffset.x = _offsetLeft / _realScale / parent.width;
            if (_adjustAnchorsMaxX) _anchorsMaxOffset.x = -_offsetRight / _realScale / parent.width;
        }
    } else {
        Z::LogWarning(std::string("当前不支持 ") +
                      engine::CanvasScaler::ScaleModeName(scaler->UiScaleMode()) + "的适配方案……");
    }
    // Always set from the recorded original, so repeated passes do not add up.
    rect->SetAnchoredPosition(_originAnchoredPosition + _anchoredPositionOffset);
    rect->SetAnchorMin(_originAnchoredMin + _anchorsMinOffset);
    rect->SetAnchorMax(_originAnchoredMax + _anchorsMaxOffset);
}

void ZUIFitTool::OnDestroy() {
    auto rect = _rectTransform.Lock();
    if (!rect) return;
    rect->SetAnchoredPosition(_originAnchoredPosition);
    rect->SetAnchorMin(_originAnchoredMin);
    rect->SetAnchorMax(_originAnchoredMax);
}

}  // namespace Zanvo
