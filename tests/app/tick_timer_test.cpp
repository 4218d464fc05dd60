/*
 * Steps engine time by hand and checks on which frame TickTimer entries fire, then checks
 * BindProperty's notifications and saved form. The fixture's frame counter is the shared clock:
 * callbacks record it, and four quarter-second frames make one second, so frame 12 is second 3.
 * Engine time is global, so it is reset around each timer test.
 */
#include "app/utilities/tick_timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/utilities/bind_property.h"
#include "engine/core/time.h"
#include "engine/json/record.h"

using engine::Time;
using solitaire::BindProperty;
using solitaire::TickTimer;

namespace {

// Drives the engine's frame time by hand and the timer once per frame, as its owner does.
class TimerFrames : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    void Frame(double seconds) {
        Time::BeginFrame(seconds, 0);
        // Counted before Update so that a callback sees the number of the frame it fires in,
        // starting at 1. BeginFrame must come first, as it sets the time step the timer works
        // from.
        ++frame;
        timer.Update();
    }
    // n seconds of quarter-second frames.
    void Seconds(int n) {
        // 0.25 is exact in binary, so four frames add up to exactly one second with no rounding
        // drift.
        for (int i = 0; i < n * 4; ++i)
            Frame(0.25);
    }

    TickTimer timer;
    int frame = 0;
    int secondsCounted = 0;
};

}  // namespace

TEST_F(TimerFrames, EntriesFireOnTheirCountedSecondOnceOrRepeatedly) {
    std::vector<int> oneShot, repeating, everySecond;
    timer.onSecCall.Add([this] { ++secondsCounted; });
    auto shot = timer.Add(
        3, [&] { oneShot.push_back(frame); }, false);
    timer.Add(
        15, [&] { repeating.push_back(frame); }, true);
    timer.Add(
        0, [&] { everySecond.push_back(frame); }, false);
    Seconds(31);
    EXPECT_EQ(secondsCounted, 31);
    EXPECT_EQ(oneShot, std::vector<int>{12});
    EXPECT_EQ(repeating, (std::vector<int>{60, 120}));
    EXPECT_EQ(everySecond, std::vector<int>{4}) << "a trigger of 0 fires at the next second";
    EXPECT_EQ(timer.timerList().size(), 1u) << "one-shot entries leave the list";

    // The handle of a finished one-shot entry no longer affects the timer.
    shot->Reset(1);
    shot->SetEnable(true, true);
    Seconds(2);
    EXPECT_EQ(oneShot.size(), 1u);
}

TEST_F(TimerFrames, ALongFrameCountsOneSecondAndTheNextComesASecondLater) {
    timer.onSecCall.Add([this] { ++secondsCounted; });
    Frame(2.5);
    EXPECT_EQ(secondsCounted, 1);
    // The 1.5 seconds left over from the long frame are discarded. Had they been kept, this half
    // second would already have counted another one.
    Frame(0.5);
    EXPECT_EQ(secondsCounted, 1);
    Frame(0.5);
    EXPECT_EQ(secondsCounted, 2);
    Time::SetTimeScale(0);
    Frame(5);
    EXPECT_EQ(secondsCounted, 2) << "a stopped time scale stops the timer";
}

TEST_F(TimerFrames, PauseRestartResetAndDisabledEntries) {
    std::vector<std::string> fired;
    auto a = timer.Add(
        4, [&] { fired.push_back("a" + std::to_string(frame / 4)); }, true);
    auto b = timer.Add(
        4, [&] { fired.push_back("b" + std::to_string(frame / 4)); }, true);
    Seconds(2);
    timer.Pause();
    Seconds(10);
    EXPECT_TRUE(fired.empty());
    // Both entries had counted 2 of 4 before the pause. Ten paused seconds pass, so they fire two
    // seconds later, at second 14.
    timer.ReStart(false);  // counts resume at 2
    Seconds(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"a14", "b14"}));

    fired.clear();
    Seconds(1);
    b->SetEnable(false, false);  // b keeps its count of 1
    Seconds(2);
    b->SetEnable(true, false);
    // At second 17 a has counted 3 and fires at 18. b resumes from 1 and needs three more seconds,
    // so it fires at 20.
    Seconds(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"a18", "b20"}));

    fired.clear();
    timer.Pause();
    timer.ReStart(true);  // every count from 0
    Seconds(3);
    EXPECT_TRUE(fired.empty());
    Seconds(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"a24", "b24"}));

    fired.clear();
    Seconds(1);
    // Called at second 25, so a fires at 27, while b is still short of its 4 seconds.
    a->Reset(2);  // count 0 and a new trigger time
    b->SetEnable(true, true);
    Seconds(2);
    EXPECT_EQ(fired, std::vector<std::string>{"a27"});
}

TEST(BindProperties, EveryWriteNotifiesAndTheSavedFormHoldsOnlyTheValue) {
    BindProperty<bool> flag;
    std::vector<bool> seen;
    int token = flag.onValueChanged.Add([&](bool v) { seen.push_back(v); });
    flag.value(true);
    // Writing an equal value still notifies; there is no check for a change.
    flag.value(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    flag.onValueChanged.Remove(token);
    flag.value(false);
    EXPECT_EQ(seen.size(), 2u);

    BindProperty<int> count(7);
    EXPECT_EQ(engine::json::Write(count), R"({"_value":7})");
    BindProperty<int> back;
    EXPECT_TRUE(engine::json::Read(R"({"_value":42})", back).ok);
    EXPECT_EQ(back.value(), 42);
}
