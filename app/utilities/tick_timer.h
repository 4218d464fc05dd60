// TickTimer: a scheduler in whole seconds that its owner advances once per frame with Update. It raises
// onSecCall once per counted second and ticks its entries, each firing once or repeatedly after a number of
// counted seconds. A frame longer than a second still counts one second only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/utilities/action_list.h"

namespace solitaire {

class TickTimer {
public:
    class TimeObject {
    public:
        TimeObject(int32_t seconds, std::function<void()> call, bool repeat)
            : callback(std::move(call)), triggerTime(seconds), repeat_(repeat) {}

        // One counted second; true when the entry fired.
        bool Tick();
        // The count back to 0; a trigger time above 0 replaces the current one.
        void Reset(int32_t newTriggerTime);
        void SetEnable(bool enable, bool reset);

        bool Repeat() const { return repeat_; }
        bool enable() const { return _enable; }

        std::function<void()> callback;
        float time = 0;
        int32_t triggerTime;

    private:
        bool repeat_;
        bool _enable = true;
    };
    using TimeObjectPtr = std::shared_ptr<TimeObject>;

    void Update();
    // A new enabled entry with count 0, appended; the caller keeps the handle to enable, disable or reset it.
    TimeObjectPtr Add(int32_t triggerT, std::function<void()> callback, bool repeat);
    // Every entry's count back to 0; trigger times kept.
    void Reset();
    void Pause() { isPause = true; }
    void ReStart(bool reset);

    const std::vector<TimeObjectPtr>& timerList() const { return _timerList; }

    ActionList<> onSecCall;
    bool isPause = false;
    // Countdown to the next counted second.
    float time = 1;

private:
    std::vector<TimeObjectPtr> _timerList;
};

}  // namespace solitaire
