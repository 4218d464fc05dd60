// ZUIFitTool: keeps a UI element out of the unsafe margins of the screen (notches, rounded corners, system
// bars) on one side. After it starts and after every change of orientation it runs a few fitting passes,
// some frames apart, each computed from the placement the element had at start: an element anchored to a
// point moves inwards by the margin, a stretched one moves the anchors chosen in the template. The margins
// are measured in screen pixels against the window, the screen of this desktop's phone, and turned into
// canvas units through the canvas scaler above the element.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/device/device.h"

namespace engine {
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace Zanvo {

class ZUIFitTool : public engine::Behaviour {
public:
    enum class Side : int32_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    // Master switch of every fit tool.
    static bool requestAdjust;

    Side fitSide = Side::Top;
    bool _adjustAnchorsMinX = false;
    bool _adjustAnchorsMinY = false;
    bool _adjustAnchorsMaxX = false;
    bool _adjustAnchorsMaxY = false;
    ENGINE_FIELDS(fitSide, _adjustAnchorsMinX, _adjustAnchorsMinY, _adjustAnchorsMaxX, _adjustAnchorsMaxY)

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    // The fitting rhythm: passes per fit, and frames between passes.
    virtual int PassCount() const { return 4; }
    virtual int PassInterval() const { return 10; }
    virtual bool RequestAdjust() const { return requestAdjust; }
    virtual void OnFitStarted() {}
    // After every pass, and once at start when the element has no rect transform to fit.
    virtual void OnPassDone() {}
    // Computes the shifts from the margins and places the element.
    void Adjust();

    engine::ScreenOrientation _currentOrientation = engine::ScreenOrientation::Unknown;
    engine::Vector2 _originAnchoredPosition, _originAnchoredMin, _originAnchoredMax;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasScaler> _canvasScale;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _parentRTF;
    float _widthScale = 1, _heightScale = 1, _realScale = 1;
    int _adjustCount = 0;
    int _adjustStartFrame = 0;
    float _offsetLeft = 0, _offsetRight = 0, _offsetTop = 0, _offsetBottom = 0;
    engine::Vector2 _anchoredPositionOffset, _anchorsMinOffset, _anchorsMaxOffset;
};

}  // namespace Zanvo
