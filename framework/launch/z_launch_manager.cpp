/*
 * Keeps the game entry running, applies the stored launch settings and learns the current time
 * from web servers. Awake makes one manager the instance and applies update mode, language,
 * quality and the cache rule. After that LateUpdate drives the work: it starts time queries when
 * they are due and calls ReStart when there is neither an entry nor a launch video. The queries
 * run side by side and share a counter; the first usable date wins, and if none arrives the last
 * query to end schedules another round. DateReader and the functions around it turn a header's
 * date text into a DateTime.
 */
#include "framework/launch/z_launch_manager.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "engine/app/app.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/object_template.h"
#include "engine/assets/update_manager.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/net/http_client.h"
#include "framework/archive/e_player_prefs.h"
#include "framework/archive/z_archive_module.h"
#include "framework/entry/z.h"
#include "framework/launch/z_launch_video.h"

namespace Zanvo {
namespace {

engine::Ref<ZLaunchManager> gInstance;

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes outside ASCII can have.
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Reads a date by a pattern, throwing std::invalid_argument with the reason.
class DateReader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit DateReader(std::string_view text) : text_(text) {}

    void Literal(std::string_view expected) {
        // Text that ends early yields a shorter piece, which fails the comparison like any other
        // mismatch.
        if (text_.substr(at_, expected.size()) != expected)
            Fail("expected \"" + std::string(expected) + "\"");
        at_ += expected.size();
    }
    void Spaces() {
        if (at_ >= text_.size() || text_[at_] != ' ') Fail("expected a space");
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    // Takes exactly this many digits: with a count of 2, "7:" fails at the colon. The position
    // moves digit by digit, so the error message names the character that did not fit.
    int Digits(size_t count) {
        int value = 0;
        for (size_t i = 0; i < count; ++i, ++at_) {
            if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_])))
                Fail("expected " + std::to_string(count) + " digits");
            value = value * 10 + (text_[at_] - '0');
        }
        return value;
    }
    // 1 or 2 digits.
    int ShortNumber() {
        int value = Digits(1);
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
            value = value * 10 + Digits(1);
        return value;
    }
    // Matches three letters in exact case and returns the index in the table, so a month needs 1
    // added.
    int Name(const char* const* names, int count, const char* what) {
        for (int i = 0; i < count; ++i)
            if (text_.substr(at_, 3) == names[i]) {
                at_ += 3;
                return i;
            }
        Fail(std::string("expected an English ") + what);
        return -1;
    }
    bool AtEnd() const { return at_ == text_.size(); }
    bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
    // Moves on without a check. Callers use Peek first, which keeps the position inside the text.
    void Skip() { ++at_; }
    void End() {
        if (!AtEnd()) Fail("unexpected text at the end");
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::invalid_argument("String '" + std::string(text_) +
                                    "' was not recognized as a valid DateTime (" + why + " at " +
                                    std::to_string(at_) + ")");
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

engine::DateTime MakeDate(const DateReader& reader, int year, int month, int day, int hour, int minute,
                          int second) {
    // The month is tested before DaysInMonth is asked about it. 31 April is refused, and so are
    // hour 24 and second 60.
    if (month < 1 || month > 12 || day < 1 || day > engine::DateTime::DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59 || year < 1)
        reader.Fail("a part is out of range");
    return engine::DateTime(year, month, day, hour, minute, second);
}

// "ddd, dd MMM yyyy HH:mm:ss" then the given ending; the date as written, and the offset in minutes.
engine::DateTime ReadHttpDate(std::string_view text, bool numericOffset, int& offsetMinutes) {
    DateReader r(text);
    int weekday = r.Name(kWeekdays, 7, "weekday");
    r.Literal(",");
    r.Spaces();
    int day = r.Digits(2);
    r.Spaces();
    int month = r.Name(kMonths, 12, "month") + 1;
    r.Spaces();
    int year = r.Digits(4);
    r.Spaces();
    int hour = r.Digits(2);
    r.Literal(":");
    int minute = r.Digits(2);
    r.Literal(":");
    int second = r.Digits(2);
    r.Spaces();
    offsetMinutes = 0;
    // Example: "Tue, 02 Jan 2024 10:00:00 +0800" yields 10:00 as written and an offset of 480
    // minutes. The offset is not applied here; the caller has to subtract it.
    if (numericOffset) {
        int sign = r.Peek('-') ? -1 : 1;
        if (!r.Peek('+') && !r.Peek('-')) r.Fail("expected a UTC offset");
        r.Skip();
        int hours = r.Digits(2);
        // The colon is optional, so "+08:00" and "+0800" mean the same.
        if (r.Peek(':')) r.Skip();
        int minutes = r.Digits(2);
        if (hours > 14 || minutes > 59) r.Fail("the UTC offset is out of range");
        // The sign covers hours and minutes together: "-0330" gives -(3 * 60 + 30) = -210.
        offsetMinutes = sign * (hours * 60 + minutes);
    } else {
        r.Literal("GMT");
    }
    r.End();
    auto date = MakeDate(r, year, month, day, hour, minute, second);
    // The table of weekdays starts with Sunday so that its index can be compared with DayOfWeek
    // directly.
    if (date.DayOfWeek() != weekday) r.Fail("the day of the week does not match the date");
    return date;
}

// "yyyy-MM-dd", "yyyy/MM/dd", each optionally followed by " HH:mm[:ss]" or "THH:mm[:ss]".
engine::DateTime ReadGeneralDate(std::string_view text) {
    DateReader r(text);
    int year = r.Digits(4);
    // The first separator decides for both places, so "2024-01/05" is refused.
    char separator = r.Peek('/') ? '/' : '-';
    r.Literal(std::string(1, separator));
    int month = r.ShortNumber();
    r.Literal(std::string(1, separator));
    int day = r.ShortNumber();
    int hour = 0, minute = 0, second = 0;
    if (!r.AtEnd()) {
        if (r.Peek('T'))
            r.Skip();
        else
            r.Spaces();
        hour = r.ShortNumber();
        r.Literal(":");
        minute = r.Digits(2);
        // Seconds may be left out: "2024/1/5 9:30" is read as 09:30:00.
        if (r.Peek(':')) {
            r.Skip();
            second = r.Digits(2);
        }
    }
    r.End();
    return MakeDate(r, year, month, day, hour, minute, second);
}

}  // namespace

ZLaunchManager::ZLaunchManager(const ZLaunchManager& other) : engine::Behaviour(other) {
    engine::CopyListedFields(*this, other);
}

engine::Ref<ZLaunchManager> ZLaunchManager::instance() {
    return gInstance;
}

void ZLaunchManager::Awake() {
    auto current = gInstance.Lock();
    // A second manager removes itself before it touches any setting, and the first one stays in
    // charge.
    if (current && current.get() != this) {
        engine::DestroyImmediate(SelfRef<engine::Object>());
        return;
    }
#ifdef NDEBUG
    if (_useOnGUI) useOnGUI(false);
#endif
    gInstance = SelfRef<ZLaunchManager>();
    _launchVideoPlayer = GetGameObject()->GetComponentInChildren<ZLaunchVideo>(true);
    // The instance is registered by now. The settings below need the app's configuration and
    // store, so they are skipped without an app.
    if (!engine::App::Current()) return;
    // The configured mode replaces the value set on the component. Text that matches none of the
    // four modes leaves that value as it is.
    const std::string& mode = engine::App::Current()->Config().contentUpdate;
    if (mode == "auto")
        _assetUpdateType = EAssetUpdateType::AUTO;
    else if (mode == "wifi")
        _assetUpdateType = EAssetUpdateType::WIFI;
    else if (mode == "request")
        _assetUpdateType = EAssetUpdateType::REQUEST;
    else if (mode == "off")
        _assetUpdateType = EAssetUpdateType::OFF;
    ApplyLanguage();
    ApplyQuality();
    ClearCacheOnNewVersion();
}

void ZLaunchManager::ApplyLanguage() {
    auto& store = engine::App::Current()->Store();
    const char* key = PlayerPrefsKey(EPlayerPrefs::Pre_language);
    if (store.HasKey(key)) {
        int value = store.GetInt(key, static_cast<int>(engine::SystemLanguage::Unknown));
        // The stored number is checked before the cast. One outside the range, such as -3, becomes
        // Unknown and so leads to the device's language below.
        bool known = value >= 0 && value <= static_cast<int>(engine::SystemLanguage::Unknown);
        _currentLanguage =
            known ? static_cast<engine::SystemLanguage>(value) : engine::SystemLanguage::Unknown;
    }
    if (_currentLanguage == engine::SystemLanguage::Unknown)
        _currentLanguage = engine::Device::Current().Language();
    // Comes last so that it covers both sources, the stored choice and the device's language.
    if (_currentLanguage == engine::SystemLanguage::Chinese)
        _currentLanguage = engine::SystemLanguage::ChineseSimplified;
}

void ZLaunchManager::ApplyQuality() {
    auto& store = engine::App::Current()->Store();
    const char* key = PlayerPrefsKey(EPlayerPrefs::ManualQualityLevel);
    if (!store.HasKey(key)) return;
    auto& device = engine::Device::Current();
    int count = device.QualityLevelCount();
    int level = store.GetInt(key, static_cast<int>(std::floor(count * 0.5)));
    // A stored level may exceed what this device offers: 9 with 6 levels becomes 5.
    device.SetQualityLevel(std::clamp(level, 0, count - 1), true);
}

void ZLaunchManager::ClearCacheOnNewVersion() {
    auto* app = engine::App::Current();
    auto& store = app->Store();
    std::string version = engine::Device::Current().AppVersion();
    // The version text itself is the key, so the cache is cleared once for each version. Going
    // back to a version whose key is still stored does not clear it again.
    if (store.HasKey(version)) return;
    store.SetString(version, kVersionRunMark);
    store.Save();
    app->Service<engine::UpdateManager>().ClearCache();
}

bool ZLaunchManager::RequestUpdateAssets(EAssetUpdateType mode, int reachability) {
    using R = engine::NetworkReachability;
    // AUTO accepts any connection and WIFI only the local network. REQUEST says yes even without a
    // connection.
    switch (mode) {
        case EAssetUpdateType::OFF:
            return false;
        case EAssetUpdateType::AUTO:
            return reachability != static_cast<int>(R::NotReachable);
        case EAssetUpdateType::WIFI:
            return reachability == static_cast<int>(R::ReachableViaLocalAreaNetwork);
        case EAssetUpdateType::REQUEST:
            return true;
    }
    return false;
}

bool ZLaunchManager::requestUpdateAssets() const {
    if (!engine::App::Current()) return false;
    return RequestUpdateAssets(_assetUpdateType, static_cast<int>(engine::Device::Current().Reachability()));
}

// The choice is stored before the restart. Setting the language that is already in use restarts
// the entry as well.
void ZLaunchManager::currentLanguage(engine::SystemLanguage language) {
    _currentLanguage = language;
    if (auto* app = engine::App::Current())
        app->Store().SetInt(PlayerPrefsKey(EPlayerPrefs::Pre_language), static_cast<int>(language));
    ReStart(true);
}

void ZLaunchManager::ReStart(bool saveArchive) {
    // A restart takes two calls. With an entry present, this one saves if asked, destroys the
    // entry and returns; a later call from LateUpdate finds it gone and makes the new one.
    if (_currentInstance) {
        // Saving comes before the destroy, and under a guard so that the restart goes on to the
        // destroy.
        if (saveArchive)
            if (auto archive = Z::ArchiveModule())
                engine::Guard("SaveAll before the restart", [&] { archive->SaveAll(); });
        engine::Destroy(_currentInstance);
        return;
    }
    // A loaded template is kept for later restarts. A handle without a result is released and the
    // load is tried again, so a failed load does not block the calls that follow.
    if (!entryTemplate_.Result()) {
        entryTemplate_.Release();
        entryTemplate_ = engine::AssetLoader::Get().LoadAsset<engine::ObjectTemplate>(_entryTemplate);
    }
    auto tmpl = entryTemplate_.Result();
    if (!tmpl) {
        // Logged by the loader; asking again every frame would only repeat it.
        if (!loggedNoTemplate_) Z::LogError("The entry template " + _entryTemplate + " cannot be made");
        loggedNoTemplate_ = true;
        return;
    }
    _currentInstance = tmpl->Instantiate();
}

void ZLaunchManager::LateUpdate() {
    float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // The due time is FLT_MAX while queries are running and after one has succeeded, which keeps
    // this from starting another round.
    if (now >= _timeToGetServerTime) StartTimeQueries();
    // The entry waits until the launch video is gone. This is also where the new entry is made
    // after ReStart has destroyed the old one.
    if (!ZEntry::instance() && !_launchVideoPlayer) ReStart(true);
    // A retry of the time servers is a timer of its own.
    if (auto* app = engine::App::Current();
        app && now < _timeToGetServerTime && _timeToGetServerTime < FLT_MAX)
        app->RequestFrameIn(_timeToGetServerTime - now);
}

void ZLaunchManager::OnDestroy() {
    // Only the manager in charge clears the reference. The duplicate that Awake destroys must
    // leave it pointing to the first.
    if (gInstance.Weak().lock().get() == this) gInstance.Reset();
    entryTemplate_.Release();
}

void ZLaunchManager::StartTimeQueries() {
    if (_timeServers.empty()) return;
    // Set before the routines start, so that the next frame does not launch a second round. A new
    // time is set only when the whole round ends without a date.
    _timeToGetServerTime = FLT_MAX;
    for (const auto& url : _timeServers)
        StartRoutine(QueryServerTime(url));
}

// The address is taken by value because the routine goes on after the loop that started it has
// ended.
engine::Routine ZLaunchManager::QueryServerTime(std::string url) {
    ++queriesInFlight_;
    engine::HttpOptions options;
    options.connectTimeout = 5;
    options.timeout = kTimeQuerySeconds;  // the transfer's own limit, on the wall clock
    options.maxBodyBytes = 1 << 20;
    auto request = engine::App::Current()->Service<engine::HttpClient>().Get(url, options);
    // Released with the routine, also when the launch manager goes first.
    struct Release {
        std::shared_ptr<engine::HttpRequest> request;
        ~Release() { request->Release(); }
    } release{request};
    // Named: the compiler we build with destroys a braced temporary in a co_await twice, and with it the
    // request its condition holds.
    const double deadline = engine::Time::RealtimeSinceStartup() + kTimeQuerySeconds;
    engine::WaitUntil answered{[request, deadline] {
        return request->IsDone() || engine::Time::RealtimeSinceStartup() >= deadline;
    }};
    co_await std::move(answered);
    if (!request->IsSuccess()) {
        // A request that is not done here was given up at the deadline and has no error of its own
        // to report.
        const std::string error = request->IsDone()
                                      ? request->Error()
                                      : "timed out after " + std::to_string(kTimeQuerySeconds) + " s";
        Z::LogWarning("获取 " + url + " 的服务器时间网络错误,Error=" + error);
    } else if (!hasServerTime()) {
        const auto& headers = request->ResponseHeaders();
        const std::string* date = headers.Find("DATE");
        if (headers.Empty())
            Z::LogWarning(url + " 的服务器没有响应头???");
        else if (!date)
            Z::LogWarning(url + " 的服务器没有响应头不包含 DATE ???");
        else if (date->empty())
            Z::LogWarning(url + " 的服务器没有响应头中,DATE的Value等于空???");
        else
            OnServerDate(url, *date);
    }
    --queriesInFlight_;
    // The last query to end decides for the round. With three servers the counter falls from 3 to
    // 0, and a new round is scheduled only if none of them brought a date.
    if (queriesInFlight_ == 0 && !hasServerTime()) {
        Z::LogWarning("所有接口都没有获取到服务器时间,5秒后再次尝试.");
        _timeToGetServerTime = static_cast<float>(engine::Time::RealtimeSinceStartup()) + kTimeRetrySeconds;
    }
}

void ZLaunchManager::OnServerDate(const std::string&, const std::string& date) {
    engine::DateTime local = GMT2Local(date);
    // MinValue is how GMT2Local reports text it could not read. Such an answer leaves the time
    // unset, so another server can still supply it.
    if (hasServerTime() || local == engine::DateTime::MinValue()) return;
    // Never 0, which means "no server time".
    _getServerTimeLocalRealTime = std::max(static_cast<float>(engine::Time::RealtimeSinceStartup()), FLT_MIN);
    _getServerLocalDateTime = local;
    Z::OnGetServerTime(local);
}

engine::DateTime ZLaunchManager::serverLocalNow() const {
    // MaxValue stands for a time that is not known yet.
    if (!hasServerTime()) return engine::DateTime::MaxValue();
    // The server's time is carried forward by the realtime passed since it arrived: 12:00:00
    // received at second 8 becomes 12:01:00 at second 68.
    double since = engine::Time::RealtimeSinceStartup() - _getServerTimeLocalRealTime;
    return _getServerLocalDateTime.AddSeconds(since);
}

engine::DateTime ZLaunchManager::serverUTCNow() const {
    auto local = serverLocalNow();
    // The marker for an unknown time is returned unconverted, so callers can compare it with
    // MaxValue here too.
    if (!hasServerTime()) return local;
    return engine::Clock::Current().ToUtc(local);
}

// Reads an HTTP date with "GMT", one with a numeric offset, or a plain date, and returns local
// time. Failures are logged and come back as MinValue, so nothing derived from std::exception
// leaves this function.
engine::DateTime ZLaunchManager::GMT2Local(std::string_view text) {
    std::string value(text);
    try {
        bool numericOffset = value.find("+0") != std::string::npos;
        if (numericOffset) {
            // With a numeric offset the word GMT says nothing more and would stop the reader, so
            // "10:00:00 GMT+0800" becomes "10:00:00 +0800". Spaces left at the end are removed
            // because the reader refuses trailing text.
            for (size_t at; (at = value.find("GMT")) != std::string::npos;)
                value.erase(at, 3);
            while (!value.empty() && value.back() == ' ')
                value.pop_back();
        }
        bool rfc1123 = !numericOffset && Upper(value).find("GMT") != std::string::npos;
        // A plain date names no time zone and is returned as written, without conversion.
        if (!numericOffset && !rfc1123) return ReadGeneralDate(value);
        int offsetMinutes = 0;
        engine::DateTime written = ReadHttpDate(value, numericOffset, offsetMinutes);
        // Subtracting the offset gives UTC: 10:00 at +0800 less 480 minutes is 02:00. The result
        // is marked as Utc before it is converted to local time.
        engine::DateTime utc(written.AddMinutes(-offsetMinutes).Ticks(), engine::DateTimeKind::Utc);
        return engine::Clock::Current().ToLocal(utc);
    } catch (const std::exception& e) {
        Z::LogError(std::string("GMT转本地时间出错,Erroe=") + e.what());
        return engine::DateTime::MinValue();
    }
}

}  // namespace Zanvo
