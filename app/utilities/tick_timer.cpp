/*
 * Turns frame time into counted seconds and hands each one to the entries, which keep their own
 * counts. Update runs onSecCall first, then ticks the entries in order and drops a one-shot entry
 * once it has fired. Pausing leaves the countdown where it stands.
 */
#include "app/utilities/tick_timer.h"

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace solitaire {

bool TickTimer::TimeObject::Tick() {
    if (!_enable) return false;
    time += 1;
    // A trigger time of 3 fires on the third tick; 0 or less fires on every tick.
    if (time < static_cast<float>(triggerTime)) return false;
    time = 0;
    if (callback) {
        auto call = callback;  // the callback may replace itself
        engine::Guard("TickTimer entry callback", call);
    }
    return true;
}

void TickTimer::TimeObject::Reset(int32_t newTriggerTime) {
    time = 0;
    if (newTriggerTime > 0) triggerTime = newTriggerTime;
}

void TickTimer::TimeObject::SetEnable(bool enable, bool reset) {
    _enable = enable;
    if (reset) time = 0;
}

void TickTimer::Update() {
    if (isPause) return;
    time -= engine::Time::DeltaTime();
    // A frame loop that waits while idle wakes for the next counted second.
    auto* app = engine::App::Current();
    float scale = engine::Time::TimeScale();
    // The wait is in real time: 0.5 left at scale 2 asks for a frame in 0.25 s. A countdown that
    // has just run out restarts at 1 below, hence the 1.0f.
    if (app && scale > 0) app->RequestFrameIn((time > 0 ? time : 1.0f) / scale);
    if (time > 0) return;
    time = 1;
    onSecCall.Invoke("TickTimer onSecCall");
    // Entries added by callbacks during the walk start counting from the next second.
    size_t count = _timerList.size();
    for (size_t i = 0; i < count && i < _timerList.size();) {
        // The copied pointer keeps the entry alive through its callback, which may also grow the
        // list; that is why the loop uses an index and checks the slot again before erasing.
        TimeObjectPtr entry = _timerList[i];
        if (entry->Tick() && !entry->Repeat()) {
            if (i < _timerList.size() && _timerList[i] == entry) _timerList.erase(_timerList.begin() + i);
            --count;
            continue;
        }
        ++i;
    }
}

TickTimer::TimeObjectPtr TickTimer::Add(int32_t triggerT, std::function<void()> callback, bool repeat) {
    auto entry = std::make_shared<TimeObject>(triggerT, std::move(callback), repeat);
    _timerList.push_back(entry);
    return entry;
}

void TickTimer::Reset() {
    for (auto& entry : _timerList)
        entry->Reset(-1);
}

void TickTimer::ReStart(bool reset) {
    isPause = false;
    if (reset) Reset();
}

}  // namespace solitaire
