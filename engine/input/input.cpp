/*
 * Turns platform events into per-frame input state. The listener only queues events; BeginFrame,
 * run in the events phase, clears the last frame's changes and applies the queue in order. The
 * queries read the result, so their answers stay the same until the next BeginFrame.
 */
#include "engine/input/input.h"

#include <SDL_keycode.h>

#include "engine/app/app.h"

namespace engine {

Input::Input(App& app) : app_(app) {
    listener_ = app_.AddEventListener([this](const PlatformEvent& e) { OnEvent(e); });
    system_ = app_.AddSystem(Phase::Events, [this] { BeginFrame(); });
    // Held buttons and keys are polled each frame; events left for the next frame wait for it.
    frameSource_ = app_.AddFrameSource([this] {
        bool held = held_[0] || held_[1] || held_[2] || !keysHeld_.empty() || !queue_.empty();
        return held ? 0.0 : App::kNoFrame;
    });
}

Input::~Input() {
    // The three callbacks capture this, so they must be gone before the object is.
    app_.RemoveEventListener(listener_);
    app_.RemoveSystem(system_);
    app_.RemoveFrameSource(frameSource_);
}

Input* Input::Current() {
    App* app = App::Current();
    return app ? app->FindService<Input>() : nullptr;
}

void Input::OnEvent(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    if (e.type == T::PointerDown || e.type == T::PointerUp || e.type == T::PointerMove ||
        e.type == T::Wheel || e.type == T::KeyDown || e.type == T::KeyUp)
        queue_.push_back(e);
}

Vector2 Input::ToScreen(const PlatformEvent& e) const {
    // Event y counts down from the top: on a screen 720 high, 100 becomes 620.
    return {e.x, static_cast<float>(app_.ScreenHeight()) - e.y};
}

void Input::BeginFrame() {
    using T = PlatformEvent::Type;
    down_.fill(false);
    up_.fill(false);
    keysDown_.clear();
    keysUp_.clear();
    scroll_ = {};
    // Saved before the queue is applied, so the delta covers all the moves of this frame together.
    previous_ = position_;
    while (!queue_.empty()) {
        const PlatformEvent& e = queue_.front();
        bool valid = e.button >= 0 && e.button < 3;
        // Press, release, press of one button in a single batch take three frames: down, then up,
        // then down. Everything behind the blocked event waits too, keys included, which keeps the
        // order of events.
        if ((e.type == T::PointerDown || e.type == T::PointerUp) && valid &&
            (down_[e.button] || up_[e.button]))
            break;  // this button already changed this frame: the rest waits for the next one
        switch (e.type) {
            case T::PointerDown:
                position_ = ToScreen(e);
                if (valid && !held_[e.button]) held_[e.button] = down_[e.button] = true;
                break;
            case T::PointerUp:
                position_ = ToScreen(e);
                if (valid && held_[e.button]) {
                    held_[e.button] = false;
                    up_[e.button] = true;
                }
                break;
            case T::PointerMove:
                position_ = ToScreen(e);
                break;
            case T::Wheel:
                scroll_ += Vector2{e.dx, e.dy};
                break;
            case T::KeyDown:
                // A repeated key-down for a held key inserts nothing, so it doesn't count as a new
                // press.
                if (keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
                break;
            case T::KeyUp:
                if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
                break;
            default:
                break;
        }
        // Popped last, because e refers to the front element.
        queue_.pop_front();
    }
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && down_[button];
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && held_[button];
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && up_[button];
}

int Input::TouchCount() const {
    // The release frame still counts as a touch, otherwise the Ended phase could not be seen.
    return held_[0] || up_[0] ? 1 : 0;
}

Touch Input::GetTouch(int index) const {
    Touch t;
    // The default touch has phase Began, so check TouchCount before trusting the phase.
    if (index != 0 || TouchCount() == 0) return t;
    t.position = position_;
    t.deltaPosition = position_ - previous_;
    if (down_[0])
        t.phase = TouchPhase::Began;
    else if (up_[0])
        t.phase = TouchPhase::Ended;
    else
        t.phase = position_ == previous_ ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

bool Input::BackKeyDown() const {
    // Keeps the header's own constant equal to SDL's, without the header including SDL.
    static_assert(kKeyEscape == SDLK_ESCAPE);
    return GetKeyDown(kKeyEscape) || GetKeyDown(SDLK_AC_BACK);
}

}  // namespace engine
