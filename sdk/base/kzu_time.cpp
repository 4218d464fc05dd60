/*
 * Keeps a network time that is fetched once and then carried forward by the monotonic clock, so
 * changing the device's clock does not move it. An ask for the time goes through Now; while none
 * is known it starts InitUTCTime, whose routine reports to OnFetched, and answers 0 meanwhile. The
 * conversions between timestamps and local date-times all measure from LocalEpoch. The online-time
 * stopwatch is separate and shares none of that state.
 */
#include "sdk/base/kzu_time.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/routine.h"
#include "engine/net/http_client.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_hooks.h"

namespace Kuzo {

namespace {

using engine::DateTime;

int64_t MonotonicNow() {
    return engine::MonotonicClock::Current().Milliseconds();
}

// Reads exactly count digits and fails if the text ends first; out is meaningful only when the
// result is true.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// One GET to the time service, or the device clock a frame later when there is none. Ended early (its host
// destroyed), it leaves the time unset so that the next ask fetches again.
engine::Routine FetchTime(std::weak_ptr<KZUTime> owner, std::string url) {
    struct Pending {
        std::weak_ptr<KZUTime> owner;
        std::shared_ptr<engine::HttpRequest> request;
        bool answered = false;
        // Runs when the routine finishes and also when it is destroyed while waiting, where no
        // line after the co_await would run. The weak owner lets a KZUTime that is already gone be
        // skipped.
        ~Pending() {
            if (request) request->Release();
            if (auto time = owner.lock(); time && !answered) time->m_IsLoadUTC = false;
        }
    } pending{owner, nullptr};
    std::string body;
    if (url.empty()) {
        co_await engine::NextFrame{};
        body = engine::Clock::Current().Now().ToString();
    } else {
        engine::HttpOptions options;
        // Three seconds longer than the wait below, so the deadline there decides first.
        options.connectTimeout = options.timeout = KZUTime::kFetchTimeoutMilliseconds / 1000.0 + 3;
        auto request = engine::HttpClient::Current().Get(url, options);
        pending.request = request;
        int64_t deadline = MonotonicNow() + KZUTime::kFetchTimeoutMilliseconds;
        engine::WaitUntil answered{
            [request, deadline] { return request->IsDone() || MonotonicNow() >= deadline; }};
        co_await std::move(answered);
        // In every other case, the deadline included, body stays empty, which OnFetched takes as a
        // network failure.
        if (request->IsSuccess() && request->StatusCode() == 200) body = request->Body();
    }
    // From here OnFetched clears the loading flag, so the destructor must leave it alone.
    pending.answered = true;
    if (auto time = owner.lock()) time->OnFetched(body);
}

}  // namespace

void KZUTime::InitUTCTime() {
    // A fetch under way or a time already held makes this a no-op, so callers may ask as often as
    // they like.
    if (m_IsLoadUTC || m_LocalTime > 0) return;
    auto facade = KuzoSDK::GetInstance();
    // Leaves without setting the flag, so a later ask tries again once the facade is active.
    if (!facade || !facade->IsActiveAndEnabled()) return;
    std::string url;
    if (auto* app = engine::App::Current(); app && !app->Config().timeServer.empty()) {
        url = app->Config().timeServer;
        if (url.back() != '/') url += '/';
        url += kTimeQuery;
    }
    // Set before the routine starts, because the routine's end is what clears it.
    m_IsLoadUTC = true;
    facade->StartRoutine(FetchTime(Slot(), std::move(url)));
}

void KZUTime::OnFetched(const std::string& body) {
    // Cleared on every path: after a failure the next ask may fetch again, and after a success
    // m_LocalTime above 0 prevents it.
    m_IsLoadUTC = false;
    if (body.empty()) {
        KZLog::Log_Time(" 网络异常，获取不到UTC时间~ ");
        return;
    }
    auto fetched = ParseDateTime(body);
    if (!fetched) {
        KZLog::Log_Warning(" the time service's answer is not a date-time: " + body.substr(0, 64));
        return;
    }
    m_LocalTime = GetTimestampToLong(*fetched);
    m_UTCTime = GetLocal2Utc(m_LocalTime);
    // Both stored times count from this one reading, so the three fields must be set together.
    m_ElapsedRealtime = MonotonicNow();
    KZLog::Log_Time(" 获取UTC时间成功 UTCTime = " + std::to_string(m_UTCTime) +
                    ", LocalTime = " + std::to_string(m_LocalTime));
}

int64_t KZUTime::Now(int64_t stored) {
    if (stored <= 0) {
        InitUTCTime();
        return 0;
    }
    // A stored 1000 read 2500 ms after the fetch gives 1002.
    return stored + (MonotonicNow() - m_ElapsedRealtime) / 1000;
}

int64_t KZUTime::GetLocalTime() {
    return KZUtil::IsEditor() ? GetTimestampToLong() : Now(m_LocalTime);
}

int64_t KZUTime::GetUTCTime() {
    // In editor emulation this is the same device-clock timestamp as GetLocalTime gives, with no
    // fetch and no UTC shift.
    return KZUtil::IsEditor() ? GetTimestampToLong() : Now(m_UTCTime);
}

DateTime KZUTime::LocalEpoch() const {
    // The start of 1970 UTC as a local date-time. Where that is 08:00, a local 09:00 on the same
    // day gives timestamp 3600.
    return engine::Clock::Current().ToLocal(DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
}

int64_t KZUTime::GetTimestampToLong() const {
    return GetTimestampToLong(engine::Clock::Current().Now());
}

int64_t KZUTime::GetTimestampToLong(DateTime dateTime) const {
    return (dateTime.Ticks() - LocalEpoch().Ticks()) / DateTime::kTicksPerSecond;
}

DateTime KZUTime::TimestampToDateTime(int64_t timestamp) const {
    int64_t epoch = LocalEpoch().Ticks();
    int64_t lowest = -epoch / DateTime::kTicksPerSecond;
    int64_t highest = (DateTime::kMaxTicks - epoch) / DateTime::kTicksPerSecond;
    // Clamping comes before the multiplication, so an extreme timestamp ends at the edge of the
    // DateTime range instead of overflowing.
    return DateTime(epoch + std::clamp(timestamp, lowest, highest) * DateTime::kTicksPerSecond,
                    engine::DateTimeKind::Local);
}

std::string KZUTime::TimestampToDateString(int64_t timestamp) const {
    DateTime t = TimestampToDateTime(timestamp);
    char text[32];
    // The slashes make this a display form; ParseDateTime wants dashes and would refuse it.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return text;
}

int64_t KZUTime::GetTimeStampByDate2(std::string_view text) const {
    auto t = ParseDateTime(text);
    if (!t) {
        KZLog::Log_Warning(" not a date-time of the form yyyy-MM-dd HH:mm:ss: " + std::string(text));
        return 0;
    }
    return GetTimestampToLong(*t);
}

int64_t KZUTime::GetLocal2Utc(int64_t localTime) const {
    const auto& clock = engine::Clock::Current();
    // Adds the device's present offset: on a clock 8 hours ahead of UTC the result is 28800 lower.
    return localTime + GetTimestampToLong(clock.UtcNow()) - GetTimestampToLong(clock.Now());
}

int32_t KZUTime::GetHourByTimeStamp(int64_t timestamp) const {
    return TimestampToDateTime(timestamp).Hour();
}

int32_t KZUTime::GetCurrentDate() const {
    // Taken from the device clock, not the fetched time; 5 March 2024 gives 20240305.
    DateTime now = engine::Clock::Current().Now();
    return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

int32_t KZUTime::GetDistanceDay(int32_t startDate) const {
    auto start = DateOfNumber(startDate);
    if (!start) {
        KZLog::Log_Warning(" not a date number yyyyMMdd: " + std::to_string(startDate));
        return 0;
    }
    // Measures midnight to midnight, so the time of day plays no part: from 20240228 to 1 March
    // 2024 is 2 days. A start in the future gives 0.
    int64_t days = (engine::Clock::Current().Now().Date().Ticks() - start->Ticks()) / DateTime::kTicksPerDay;
    return static_cast<int32_t>(std::max<int64_t>(days, 0));
}

bool KZUTime::InSameWeek(DateTime baseTime, DateTime targetTime) {
    // Sunday must count as 7; as 0 it would fall into the week that begins the day after.
    int w = baseTime.DayOfWeek() == 0 ? 7 : baseTime.DayOfWeek();
    DateTime monday = baseTime.Date().AddTicks(-(w - 1) * DateTime::kTicksPerDay);
    // The last whole second of Sunday, 23:59:59, which still belongs to the week.
    DateTime sundayEnd = baseTime.Date().AddTicks((7 - w) * DateTime::kTicksPerDay + DateTime::kTicksPerDay -
                                                  DateTime::kTicksPerSecond);
    return monday <= targetTime && targetTime <= sundayEnd;
}

void KZUTime::InitOnLineTime() {
    m_Stopwatch.emplace();
}

void KZUTime::StartOnLineTime() {
    // Works without a prior InitOnLineTime, and a second start throws away the time counted so
    // far.
    if (!m_Stopwatch) m_Stopwatch.emplace();
    m_Stopwatch->Restart();
}

void KZUTime::StopOnLineTime() {
    // Read before the reset, since without a stopwatch the answer is 0. Stopping again therefore
    // passes 0 to the hook.
    int64_t seconds = GetOnLineTime();
    if (const auto& add = KZHooks::Get().onlineTime) add(seconds);
    m_Stopwatch.reset();
}

int64_t KZUTime::GetOnLineTime() const {
    return m_Stopwatch ? m_Stopwatch->ElapsedMilliseconds() / 1000 : 0;
}

std::optional<DateTime> KZUTime::ParseDateTime(std::string_view text) {
    text = KZTrim(text);
    int y, mo, d, h, mi, s;
    // The length is tested first, which keeps the fixed positions after it inside the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || !Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    // The month is checked before DaysInMonth is asked about it; a leap second (60) is refused.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        s > 59)
        return std::nullopt;
    return DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Local);
}

std::optional<DateTime> KZUTime::DateOfNumber(int32_t date) {
    // 20240229 splits into 2024, 202402 % 100 = 2 and 29. The lower bound in the next test refuses
    // negative numbers and years of fewer than four digits.
    int y = date / 10000, mo = date / 100 % 100, d = date % 100;
    if (date < 10000101 || mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo))
        return std::nullopt;
    return DateTime(y, mo, d, 0, 0, 0, 0, engine::DateTimeKind::Local);
}

}  // namespace Kuzo
