// The SDK's time: the fetch from the time service (against a local server and a manual monotonic clock),
// and the conversions and builders of dates under time zones, one of them changing to summer time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/app/app_config.h"
#include "engine/core/clock.h"
#include "sdk/base/kzu_network_time.h"
#include "sdk/base/kzu_time.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/test_http_server.h"

using engine::DateTime;
using engine::LogLevel;
using Kuzo::KZUNetworkTime;
using Kuzo::KZUTime;
using testing_support::TestHttpServer;

namespace {

// The time service: answers getTime?tz=Local with a status and a body, or not at all.
struct TimeService {
    // The route is registered before Start, so the first request already finds it. By the time
    // this body runs the mutex, status and body are constructed, which matters because the handler
    // reads them from the server's thread.
    TimeService() {
        server.Routes().Get("/getTime", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("tz") != "Local") res.status = 400;
            int answer;
            std::string text;
            {
                // The answer is copied out and the lock released before replying, so a handler
                // held in the sleep below does not block a later call to Answer.
                std::lock_guard lock(mutex);
                answer = status;
                text = body;
            }
            // A negative status stands for a silent server: the request is held open instead of
            // answered, which leaves the client to its own timeout.
            if (answer < 0) {
                server.Sleep(60);
                return;
            }
            res.status = answer;
            res.set_content(text, "text/plain");
        });
        server.Start();
    }
    // Applies to requests handled from now on. Tests call it before StartFacade, because starting
    // the SDK object already sends the first fetch.
    void Answer(int code, std::string text) {
        std::lock_guard lock(mutex);
        status = code;
        body = std::move(text);
    }
    testing_support::TestAppOptions Options() {
        testing_support::TestAppOptions options;
        options.timeServer = server.Url("/");
        return options;
    }

    TestHttpServer server;
    std::mutex mutex;
    int status = 200;
    std::string body = "2026-03-01 10:00:00";
};

// The order of the bases matters: TimeService is built first, so its server is running when
// Options() supplies the URL to SdkFixture, and it outlives the app, which is destroyed before it.
class KZUTimeFetchTest : public TimeService, public SdkFixture {
protected:
    KZUTimeFetchTest() : SdkFixture(Options()) { LogSwitch(true); }
    // The server answers on its own thread: frames are given a moment each.
    bool StepUntilAnswered() {
        // A cleared m_IsLoadUTC means that the fetch has ended, whether it succeeded or failed, so
        // callers check m_LocalTime for the outcome. Without the short sleep the headless frames
        // could use up the limit before the server's thread replies.
        return app.StepUntil(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !KZUTime::Instance().m_IsLoadUTC;
            },
            5000);
    }
    KZUTime& time = KZUTime::Instance();
};

}  // namespace

TEST_F(KZUTimeFetchTest, TheFetchedTimeMovesOnWithTheMonotonicClock) {
    StartFacade();
    EXPECT_TRUE(time.m_IsLoadUTC);
    EXPECT_EQ(time.GetLocalTime(), 0);
    EXPECT_EQ(time.GetUTCTime(), 0);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(server.Served(), 1);  // the asks while the fetch ran started no other

    int64_t fetched = time.GetTimestampToLong(DateTime(2026, 3, 1, 10, 0, 0));
    EXPECT_EQ(time.m_LocalTime, fetched);
    // 90,500 ms count as 90 seconds: the clock's advance is added in whole seconds and the
    // remaining half is dropped.
    monotonic->Advance(90'500);
    EXPECT_EQ(time.GetLocalTime(), fetched + 90);
    EXPECT_EQ(time.GetUTCTime(), fetched + 90);  // the test clock's zone is UTC
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, "Nubis-Core-Time :  获取UTC时间成功 UTCTime = " +
                                                        std::to_string(fetched) + ", LocalTime = "));
}

TEST_F(KZUTimeFetchTest, AFailedFetchLeavesTheTimeUnsetAndTheNextAskStartsExactlyOneFetch) {
    Answer(404, "not here");
    StartFacade();
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(time.m_LocalTime, 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, "Nubis-Core-Time :  网络异常，获取不到UTC时间~ "));

    Answer(200, "2026-03-01 10:00:00");
    // This ask still returns 0, but it starts the new fetch. The GetUTCTime call below finds that
    // fetch running and starts no second one, hence two requests served in all: the 404 and this
    // one.
    EXPECT_EQ(time.GetLocalTime(), 0);
    EXPECT_TRUE(time.m_IsLoadUTC);
    EXPECT_EQ(time.GetUTCTime(), 0);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(server.Served(), 2);
    EXPECT_GT(time.GetLocalTime(), 0);
}

// A 200 status alone is not success. The text must parse as a date-time; otherwise the fetch ends
// as a failure, with the loading flag cleared and the time still 0.
TEST_F(KZUTimeFetchTest, AnAnswerThatIsNotADateTimeLeavesTheTimeUnset) {
    Answer(200, "yesterday at noon");
    StartFacade();
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(time.m_LocalTime, 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "not a date-time: yesterday at noon"));
}

TEST_F(KZUTimeFetchTest, ASilentServerTimesOutOnTheMonotonicClock) {
    Answer(-1, "");
    StartFacade();
    // These frames let the fetch begin before the clock moves, so that the advances below count
    // towards its timeout.
    app.StepFrames(5);
    EXPECT_TRUE(time.m_IsLoadUTC);
    monotonic->Advance(KZUTime::kFetchTimeoutMilliseconds - 1000);
    app.StepFrames(2);
    EXPECT_TRUE(time.m_IsLoadUTC);
    // Together with the earlier advance this adds up to exactly the limit, and one frame is then
    // enough to give the fetch up.
    monotonic->Advance(1000);
    app.StepFrames(1);
    EXPECT_FALSE(time.m_IsLoadUTC);
    EXPECT_EQ(time.m_LocalTime, 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, " 网络异常，获取不到UTC时间~ "));
}

namespace {

class KZUTimeTest : public SdkFixture {
protected:
    KZUTime& time = KZUTime::Instance();
    KZUNetworkTime& network = KZUNetworkTime::Instance();
    // Ts and At are inverses that both go through the current engine clock, so their results
    // depend on the zone a test has installed.
    int64_t Ts(DateTime t) { return time.GetTimestampToLong(t); }
    DateTime At(int64_t ts) { return time.TimestampToDateTime(ts); }
};

// A zone one hour ahead of UTC that moves to two hours at 01:00 UTC of 29 March 2026.
class SummerTimeClock : public engine::Clock {
public:
    DateTime now = DateTime(2026, 3, 29, 12, 0, 0);
    DateTime Now() const override { return now; }
    DateTime UtcNow() const override { return ToUtc(now); }
    DateTime ToLocal(DateTime utc) const override {
        return utc.AddTicks(Offset(utc) * DateTime::kTicksPerHour);
    }
    // The offset is defined on UTC, so the local time is first taken back by the winter hour to
    // find which side of the change it lies on. Local 12:00 on the 29th probes 11:00, gets 2 and
    // gives 10:00 UTC; local 01:30 probes 00:30, gets 1 and gives 00:30 UTC. A time in the skipped
    // hour, such as 02:30, gives 00:30 UTC and so reads back as 01:30.
    DateTime ToUtc(DateTime local) const override {
        return local.AddTicks(-Offset(local.AddTicks(-DateTime::kTicksPerHour)) * DateTime::kTicksPerHour);
    }

private:
    static int64_t Offset(DateTime utc) { return utc < DateTime(2026, 3, 29, 1, 0, 0) ? 1 : 2; }
};

}  // namespace

TEST_F(KZUTimeTest, WithoutATimeServerTheDeviceClockIsTheNetworkTime) {
    StartFacade();
    ASSERT_TRUE(app.StepUntil([&] { return time.m_LocalTime > 0; }, 5));
    // The two sides come from different clocks cut to whole seconds, so they may differ by one.
    EXPECT_NEAR(static_cast<double>(time.GetLocalTime()), static_cast<double>(time.GetTimestampToLong()), 1);
}

TEST_F(KZUTimeTest, DatesCountCalendarDaysAndWeeksRunFromMondayToSunday) {
    app.Clock().Set(DateTime(2026, 3, 4, 15, 0, 0));  // a Wednesday
    EXPECT_EQ(time.GetCurrentDate(), 20260304);
    EXPECT_EQ(time.GetDistanceDay(20260304), 0);
    EXPECT_EQ(time.GetDistanceDay(20260303), 1);
    EXPECT_EQ(time.GetDistanceDay(20260225), 7);
    // A date still to come gives 0, not a negative count.
    EXPECT_EQ(time.GetDistanceDay(20260310), 0);
    app.Clock().Set(DateTime(2026, 3, 4));
    EXPECT_EQ(time.GetDistanceDay(20260303), 1);  // from the first tick of the day
    LogSwitch(true);
    // 30 February has the right number of digits but is no calendar day. It gives 0 like today
    // does, so the warning is what tells the two apart.
    EXPECT_EQ(time.GetDistanceDay(20260230), 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "not a date number yyyyMMdd: 20260230"));

    DateTime wednesday(2026, 3, 4, 15, 0, 0);
    EXPECT_TRUE(KZUTime::InSameWeek(wednesday, DateTime(2026, 3, 2, 0, 30, 0)));
    EXPECT_TRUE(KZUTime::InSameWeek(wednesday, DateTime(2026, 3, 8, 23, 59, 59)));
    EXPECT_FALSE(KZUTime::InSameWeek(wednesday, DateTime(2026, 3, 9)));
    EXPECT_TRUE(KZUTime::InSameWeek(DateTime(2026, 3, 8, 10, 0, 0), DateTime(2026, 3, 2)));  // a Sunday
    EXPECT_EQ(network.GetWeek(Ts(DateTime(2026, 3, 8, 10, 0, 0))), 7);
    EXPECT_EQ(network.GetWeek(Ts(DateTime(2026, 3, 2, 10, 0, 0))), 1);
    EXPECT_EQ(time.TimestampToDateString(Ts(wednesday)), "2026/03/04 15:00:00");
}

TEST_F(KZUTimeTest, BuildersGiveTheLocalHourOfTheDayTheyNameAcrossASummerTimeChange) {
    auto zone = std::make_shared<SummerTimeClock>();
    engine::Clock::SetCurrent(zone);
    EXPECT_EQ(Ts(DateTime(1970, 1, 1, 1, 0, 0)), 0);  // the local epoch is 01:00
    DateTime changeDay(2026, 3, 29, 12, 0, 0);
    int64_t noon = Ts(changeDay);
    EXPECT_EQ(At(noon), changeDay);
    // From 01:30 to noon this day has 9.5 real hours, not 10.5, because the clocks skip one.
    // Subtracting 10.5 hours from noon would land on 00:30, so the builder has to convert the wall
    // time itself.
    EXPECT_EQ(At(network.GetTimeStampByHour(noon, 1, 30)), DateTime(2026, 3, 29, 1, 30, 0));
    EXPECT_EQ(At(network.GetTimeStampByHour(noon, 4, 30)), DateTime(2026, 3, 29, 4, 30, 0));
    // Hour 24 is accepted and runs into the next day: 24:30 of the 29th is 00:30 of the 30th.
    EXPECT_EQ(At(network.GetTimeStampByHour(noon, 24, 30)), DateTime(2026, 3, 30, 0, 30, 0));
    EXPECT_EQ(network.GetHour(network.GetTimeStampByHour(noon, 4, 30)), 4);
    // The shift to UTC follows the zone's offset at the device's now.
    EXPECT_EQ(time.GetLocal2Utc(noon), noon - 7200);
    zone->now = DateTime(2026, 3, 28, 12, 0, 0);
    EXPECT_EQ(time.GetLocal2Utc(noon), noon - 3600);

    int64_t lastEvening = Ts(DateTime(2026, 3, 28, 20, 0, 0));
    int64_t thisMorning = Ts(DateTime(2026, 3, 29, 8, 0, 0));
    // A last time on the same day as now moves the result to tomorrow; one from an earlier day, as
    // in the next check, gives today's hour even though 09:00 is already past at noon.
    EXPECT_EQ(At(network.GetTimeStampByTomorrow(noon, thisMorning, 9, 0)), DateTime(2026, 3, 30, 9, 0, 0));
    EXPECT_EQ(At(network.GetTimeStampByTomorrow(noon, lastEvening, 9, 0)), DateTime(2026, 3, 29, 9, 0, 0));
    // Sunday's week: its Monday, and the next week's when lastTime fell in it.
    EXPECT_EQ(At(network.GetTimeStampByWeekAndHour(noon, 1, 10)), DateTime(2026, 3, 23, 10, 0, 0));
    // Day 7 is the Sunday that closes the week begun on Monday the 23rd, and its hour 24 is
    // midnight of Monday the 30th.
    EXPECT_EQ(At(network.GetTimeStampByWeekAndHour(noon, 7, 24)), DateTime(2026, 3, 30, 0, 0, 0));
    EXPECT_EQ(At(network.GetTimeStampByNextWeek(noon, lastEvening, 1, 10)), DateTime(2026, 3, 30, 10, 0, 0));
    // Friday the 20th belongs to the week before, so the result stays in the current week, on
    // Monday the 23rd, although that is already past.
    EXPECT_EQ(At(network.GetTimeStampByNextWeek(noon, Ts(DateTime(2026, 3, 20)), 1, 10)),
              DateTime(2026, 3, 23, 10, 0, 0));
}

TEST_F(KZUTimeTest, CalendarDatesShiftIntoNetworkTimeAndMalformedSpecsAreNoTime) {
    auto zone = std::make_shared<engine::ManualClock>(DateTime(2026, 3, 31, 18, 0, 0), -300);
    engine::Clock::SetCurrent(zone);
    int64_t deviceNow = time.GetTimestampToLong();
    EXPECT_EQ(At(network.GetTimeStampByDate(deviceNow, 20260331, 24)), DateTime(2026, 4, 1, 0, 0, 0));
    // A network time 600 seconds ahead of the device moves the result by the same 600 seconds; the
    // check above passes equal times and sees no shift.
    EXPECT_EQ(network.GetTimeStampByDate(deviceNow + 600, 20260331, 20),
              Ts(DateTime(2026, 3, 31, 20, 0, 0)) + 600);
    EXPECT_EQ(At(network.GetTimeStampByLocalDate("20261231-7")), DateTime(2026, 12, 31, 7, 0, 0));

    LogSwitch(true);
    int64_t noon = Ts(DateTime(2026, 3, 31, 12, 0, 0));
    // Six malformed inputs follow: a negative hour, minute 60, a seven-digit date, hour 25, month
    // 13 and 30 February. They all return 0 with one warning apiece, which the final count
    // confirms.
    EXPECT_EQ(network.GetTimeStampByHour(noon, -1, 0), 0);
    EXPECT_EQ(network.GetTimeStampByHour(noon, 10, 60), 0);
    EXPECT_EQ(network.GetTimeStampByLocalDate("2026331-5"), 0);
    EXPECT_EQ(network.GetTimeStampByLocalDate("20260331-25"), 0);
    EXPECT_EQ(network.GetTimeStampByDate(deviceNow, 20261340, 5), 0);
    EXPECT_EQ(time.GetTimeStampByDate2("2026-02-30 10:00:00"), 0);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 6);
}

TEST_F(KZUTimeTest, LastDaysCountWholeDaysToTheNetworkNowAndNothingWhileItIsUnknown) {
    int64_t ago = time.GetTimestampToLong() - 36 * 3600;
    EXPECT_EQ(network.GetLastDays(ago), 0);  // no network time
    time.m_LocalTime = time.GetTimestampToLong();
    // The network time is a pair: the seconds fetched and the monotonic reading at which they
    // held. Setting the first without the second would count the clock's existing 5,000 ms as time
    // passed since.
    time.m_ElapsedRealtime = monotonic->Milliseconds();
    // 36 hours hold one whole day; the remaining 12 hours are dropped.
    EXPECT_EQ(network.GetLastDays(ago), 1);
    // A timestamp of 0 counts as no time at all, not as a day in 1970.
    EXPECT_EQ(network.GetLastDays(0), 0);
}

TEST_F(KZUTimeTest, OnlineTimeIsTheStopwatchsWholeSecondsAddedToTheStatisticsAtAStop) {
    std::vector<int64_t> added;
    Kuzo::KZHooks::Get().onlineTime = [&](int64_t seconds) { added.push_back(seconds); };
    EXPECT_EQ(time.GetOnLineTime(), 0);
    time.StartOnLineTime();
    monotonic->Advance(61'900);
    EXPECT_EQ(time.GetOnLineTime(), 61);
    // The first stop reports 61 seconds, the 900 ms being dropped, and empties the stopwatch. The
    // second still calls the hook, with 0, so a repeated stop adds nothing twice.
    time.StopOnLineTime();
    time.StopOnLineTime();
    EXPECT_EQ(added, (std::vector<int64_t>{61, 0}));
}

TEST(TimeServerOption, TakesAnHttpOrHttpsUrl) {
    auto cl = engine::CommandLine::Parse({"--time-server", "https://time.example/api/"});
    ASSERT_TRUE(cl.ok);
    EXPECT_EQ(cl.config.timeServer, "https://time.example/api/");
    // With no option given the URL is empty and parsing still succeeds in yielding a
    // configuration; the loop below covers a missing value and a scheme other than http or https.
    EXPECT_TRUE(engine::CommandLine::Parse({}).config.timeServer.empty());
    for (const auto& bad :
         std::vector<std::vector<std::string>>{{"--time-server"}, {"--time-server", "file:///x"}})
        EXPECT_FALSE(engine::CommandLine::Parse(bad).ok);
}
