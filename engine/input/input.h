// Input: the App service for pointer and keys, fed by the App's event listeners, so events injected with
// App::InjectEvent take exactly the path of real ones.
//
// State is per frame, settled at the start of the events phase: "down" and "up" hold for the frame in which
// the button went down or up. A press and a release that arrive in the same frame are spread over two frames,
// so a press is always seen before its release. Screen positions are pixels with the origin at the
// bottom-left. The mouse's left button is the primary pointer and touch 0; multi-touch is off unless switched
// on (a mouse reports one touch either way).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <set>

#include "engine/app/platform_event.h"
#include "engine/core/math.h"

namespace engine {

class App;

// The keycode of the Escape key, which is also the back key (keycodes are SDL's).
inline constexpr int32_t kKeyEscape = 0x1B;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    explicit Input(App& app);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The service of the current app; null without one.
    static Input* Current();

    // Buttons: 0 left (primary), 1 right, 2 middle.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return position_; }
    Vector2 MouseDelta() const { return position_ - previous_; }
    Vector2 MouseScrollDelta() const { return scroll_; }

    int TouchCount() const;
    // Touch 0; a default touch when there is none.
    Touch GetTouch(int index) const;
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // Keys by SDL keycode.
    bool GetKeyDown(int32_t key) const { return keysDown_.count(key) > 0; }
    bool GetKey(int32_t key) const { return keysHeld_.count(key) > 0; }
    bool GetKeyUp(int32_t key) const { return keysUp_.count(key) > 0; }
    // The back key (Escape) went down this frame.
    bool BackKeyDown() const;

private:
    void OnEvent(const PlatformEvent& e);
    void BeginFrame();
    Vector2 ToScreen(const PlatformEvent& e) const;

    App& app_;
    int listener_ = 0, system_ = 0, frameSource_ = 0;
    std::deque<PlatformEvent> queue_;
    std::array<bool, 3> held_{}, down_{}, up_{};
    Vector2 position_, previous_, scroll_;
    std::set<int32_t> keysHeld_, keysDown_, keysUp_;
    bool multiTouch_ = false;
};

}  // namespace engine
