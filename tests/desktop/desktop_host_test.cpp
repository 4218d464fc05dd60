// The desktop host: every request code answered honestly for a PC and every waiting request answered once,
// the cloud save file, the answers from this machine, what its log shows and leaves out, the background
// notices, and the game's launch under it with the SDK object of the first scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/ui/tools.h"
#include "desktop/desktop_host.h"
#include "engine/core/monotonic_clock.h"
#include "engine/device/device.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "sdk/base/kzu_time.h"
#include "sdk/events/kzd_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kzu_callback.h"
#include "sdk/facade/kzu_invoke.h"
#include "sdk/facade/mask_loading.h"
#include "tests/desktop/launch_fixture.h"

using engine::LogLevel;
using Kuzo::KuzoSDK;
namespace Code = Kuzo::KZCode;

namespace {

// Puts a desktop host under the SDK without launching the game. The host's callbacks go to a
// receiver that stores each text in heard, in the form "code,answer", so a test can invoke a
// request, step some frames and read what came back.
class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() {
        KuzoSDK::Reset();
        // The host becomes the current bridge so that calls made through KuzoSDK reach the same
        // object that the tests invoke directly.
        engine::HostBridge::SetCurrent(host);
        host->Attach(app.App());
        // The receiver captures this fixture, so it must not be called once the fixture is gone.
        host->SetReceiver(host->CallbackTarget(), [this](const std::string& text) { heard.push_back(text); });
    }
    ~DesktopHostTest() override {
        KuzoSDK::Reset();
        // This runs before the members are destroyed, so the global bridge no longer points to
        // this test's host when the app goes away.
        engine::HostBridge::SetCurrent(nullptr);
    }
    std::filesystem::path Data(const std::string& name) {
        return std::filesystem::path(app.DataDir()) / name;
    }

    testing_support::TestApp app;
    // Declared after the app, so it is built after it and the fixture lets go of it first.
    std::shared_ptr<desktop::DesktopHost> host = std::make_shared<desktop::DesktopHost>();
    std::vector<std::string> heard;
};

// The network time as if it had just been fetched.
void SetNetworkTime(int64_t utc) {
    // Both times get the same value and the elapsed mark is set to the present, in milliseconds,
    // so no time seems to have passed since the fetch.
    auto& time = Kuzo::KZUTime::Instance();
    time.m_UTCTime = time.m_LocalTime = utc;
    time.m_ElapsedRealtime = engine::MonotonicClock::Current().Milliseconds();
}

// Gives a request a message of the form it takes: a JSON object whose flags and numbers are
// written as strings, such as "True" or "60", or a bare text for a link. Codes without a case get
// an empty message. The notice with ID 7 and the identity number are looked for again in the log
// test.
std::string SampleMessage(int32_t code) {
    switch (code) {
        case Code::kAdBanner:
            return R"({"isShow":"True","isBottom":"True"})";
        case Code::kShare:
            return R"({"text":"Come and play"})";
        case Code::kCloudSet:
            return R"({"KEY":"k","VALUE":"v"})";
        case Code::kPushAdd:
            return R"({"noticeId":"7","title":"Come back","body":"b","triggerOffset":"0","fireDate":"60","repeats":"false"})";
        case Code::kOpenUrl:
            return "https://example.org/more";
        case Code::kAntiRegister:
            return R"({"username":"Ann","idCardNumber":"110101199003074512"})";
        default:
            return "";
    }
}

}  // namespace

// Goes through the whole request table, so a request added there is checked as well, with an empty
// message unless SampleMessage has a case for it.
TEST_F(DesktopHostTest, EveryRequestIsAnsweredHonestlyAndEveryWaitingOneExactlyOnce) {
    std::map<int32_t, std::string> answers;
    for (const auto& request : Code::kRequests) {
        // Emptied before each request, so that an answer counted below can only have arrived
        // during this round.
        heard.clear();
        answers[request.code] = host->Invoke(request.code, SampleMessage(request.code));
        app.StepFrames(3);
        SCOPED_TRACE(std::string(request.operation));
        if (request.answer == Code::Answer::Callback) {
            // Must stop the test on failure, because the next line reads the first element.
            ASSERT_EQ(heard.size(), 1u);
            // Compares the part before the first comma: "1282,cancel" gives "1282", the code of
            // the request that was asked.
            EXPECT_EQ(heard[0].substr(0, heard[0].find(',')), std::to_string(request.code));
        } else {
            EXPECT_TRUE(heard.empty());
        }
        // Two yes/no requests are left out of the rule that a PC answers "false"; the debug one is
        // checked further down and answers "true".
        if (request.answer == Code::Answer::YesNo && request.code != Code::kGameDebug &&
            request.code != Code::kAntiCanPay) {
            EXPECT_EQ(answers[request.code], "false");
        }
    }
    // No ad, no purchase, nothing owned, no remote config.
    auto answerOf = [&](int32_t code, const std::string& message = "") {
        heard.clear();
        host->Invoke(code, message);
        app.StepFrames(2);
        // "(none)" tells silence apart from an empty answer, which still arrives as the code and a
        // comma, like "1538," for a restore that finds nothing.
        return heard.empty() ? std::string("(none)") : heard[0];
    };
    EXPECT_EQ(answerOf(Code::kAdNgsShow, "n_afterWin"), "1282,cancel");
    EXPECT_EQ(answerOf(Code::kAdVideoShow, "v_getCoin_win"), "1284,cancel");
    EXPECT_EQ(answerOf(Code::kAdSplashShow, "nd_splash"), "1285,cancel");
    EXPECT_EQ(answerOf(Code::kIapBuy, "remove.ads"), "1537,failed");
    EXPECT_EQ(answerOf(Code::kIapRestore), "1538,");
    EXPECT_EQ(answerOf(Code::kRemoteConfigInit), "6400,false");
    EXPECT_EQ(answerOf(Code::kAdBanner, R"({"isShow":"False"})"), "(none)");
    EXPECT_EQ(answers[Code::kGameDebug], "true");
    EXPECT_EQ(answers[Code::kAntiUserType], "0");
    // A code outside the table gives an empty string and a warning in the log, so an unknown
    // request does not stop the caller.
    EXPECT_EQ(host->Invoke(4242, ""), "");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "unknown request 4242"));
}

TEST_F(DesktopHostTest, CloudSaveIsAFileInTheDataFolderWhoseKeysAreNeverPaths) {
    // Fixed so that the read of "z9" below has a known result. The test never sets that key
    // itself, yet it comes back as this time in text form.
    SetNetworkTime(1'770'000'000);
    // The value is JSON text holding an integer, a fraction and escaped quotes, so the checks
    // after reloading show that types and escapes survive the file.
    KuzoSDK::ACCSetData("a1", R"({"USER_I_TIMES_PLAY":3,"today_ltv":0.0125,"name":"say \"hi\""})");
    KuzoSDK::ACCSetData("../../escape", "plain text");
    EXPECT_EQ(KuzoSDK::ACCGetData("../../escape"), "plain text");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(app.DataDir()).parent_path() / "escape"));

    desktop::DesktopHost later;  // the next run reads the file
    // The second host lives on the stack, so the shared pointer gets a deleter that does nothing;
    // an ordinary one would delete a local variable. The fixture's host has to be made current
    // again before this one goes out of scope.
    engine::HostBridge::SetCurrent(std::shared_ptr<engine::HostBridge>(&later, [](engine::HostBridge*) {}));
    auto record = engine::json::Json::parse(KuzoSDK::ACCGetData("a1"));
    EXPECT_EQ(record["USER_I_TIMES_PLAY"], 3);
    EXPECT_EQ(record["today_ltv"], 0.0125);
    EXPECT_EQ(record["name"], "say \"hi\"");
    EXPECT_EQ(KuzoSDK::ACCGetData("z9"), "1770000000");
    EXPECT_EQ(KuzoSDK::ACCGetData("never"), "");
    engine::HostBridge::SetCurrent(host);

    // A damaged file is kept aside and the save starts empty.
    std::ofstream(Data("cloud_save.json")) << "{ not json";
    // A new host is built after the file is spoiled, so no data loaded earlier can hide the
    // damage. It is invoked directly and need not become the current bridge.
    desktop::DesktopHost damaged;
    EXPECT_EQ(damaged.Invoke(Code::kCloudGet, "a1"), "");
    EXPECT_TRUE(std::filesystem::exists(Data("cloud_save.json.broken")));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "is not a JSON object"));
}

// Covers the two ways a message is stored. Text that parses as a JSON object becomes an object
// under "data", while a bare token or broken JSON is kept there as a string, so every line of the
// log still parses on its own.
TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLinesToALogInTheDataFolder) {
    host->Invoke(Code::kGaEvent, R"({"event_id":"lvStart","lv":"12"})");
    host->Invoke(Code::kGaUserEvent, R"({"user_maxLevel":"5"})");
    host->Invoke(Code::kGaAdjustEvent, "tok3n");
    host->Invoke(Code::kGaEvent, "{ not json");
    std::ifstream file(Data("analytics.jsonl"));
    std::vector<engine::json::Json> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(engine::json::Json::parse(line));
    // The lines are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["code"], 1024);
    EXPECT_EQ(lines[0]["request"], "_GaEvent");
    EXPECT_EQ(lines[0]["data"]["lv"], "12");
    // The time comes from the test clock, which starts at noon, so it can be compared exactly.
    EXPECT_EQ(lines[0]["time"], "2026-03-01 12:00:00");
    EXPECT_EQ(lines[1]["data"]["user_maxLevel"], "5");
    EXPECT_EQ(lines[2]["data"], "tok3n");
    EXPECT_EQ(lines[3]["data"], "{ not json");

    // Past its size the log moves aside, and a new one begins.
    std::filesystem::resize_file(Data("analytics.jsonl"), desktop::DesktopAnalyticsLog::kMaxBytes + 1);
    // The file was stretched to one byte over the limit, so this event triggers the move. It is
    // written to the new log, which is why that one stays under 200 bytes.
    host->Invoke(Code::kGaFirebaseEvent, "first_win");
    EXPECT_TRUE(std::filesystem::exists(Data("analytics.jsonl.1")));
    EXPECT_LT(std::filesystem::file_size(Data("analytics.jsonl")), 200u);
}

TEST_F(DesktopHostTest, DeviceQueriesAreAnsweredFromThisMachine) {
    const char* before = std::getenv("LC_ALL");
    // Copied because the pointer from getenv may become invalid once setenv changes the variable.
    // Afterwards the pointer serves only to tell whether the variable was set at all, so that an
    // unset one is unset again and not left empty.
    std::string saved = before ? before : "";
    // The language comes from the locale with the encoding dropped and the underscore turned into
    // a hyphen: fr_FR.UTF-8 gives fr-FR. The "C" locale names no language and falls back to en-US.
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(KuzoSDK::UTGetLanguage(), "fr-FR");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(KuzoSDK::UTGetLanguage(), "en-US");
    if (before)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");

    EXPECT_EQ(KuzoSDK::UTGetAppVersion(),
              std::to_string(solitaire::Tools::VersionToCode(engine::Device::kAppVersion)));
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // "Linux".
    EXPECT_EQ(KuzoSDK::UTGetSystemVersion().rfind("Linux", 0), 0u);
    EXPECT_EQ(KuzoSDK::UTGetSDKPlatfrom(), "Android_Open");
    EXPECT_EQ(KuzoSDK::UTGetNotchHeight(), 0);
    // The safe area starts at 0 and is 1180 high, which on a portrait screen of 1280 leaves 1280 -
    // 1180 = 100 for the notch.
    engine::Device::Current().Overrides().safeArea = engine::Rect{0, 0, 720, 1180};
    EXPECT_EQ(KuzoSDK::UTGetNotchHeight(), 100);
    KuzoSDK::UTCopyToClip("copied");
    EXPECT_EQ(KuzoSDK::UTGetClipText(), "copied");
    // The name carries shell syntax after the package, and the query still has to answer that no
    // such app is installed.
    EXPECT_FALSE(KuzoSDK::UTGetAppInstall("local.other.app; rm -rf ~"));
    EXPECT_FALSE(KuzoSDK::OPRate());
    EXPECT_EQ(KuzoSDK::GaAdjustGetAttribution("user_network"), "");
}

// Makes the requests first and then reads the log twice: once for the lines that must be there,
// and once through every line for the texts that must not.
TEST_F(DesktopHostTest, TheLogShowsRequestsButNeitherPersonalDataNorTheLogSwitch) {
    KuzoSDK::OPOpenUrl("https://example.org/more");
    KuzoSDK::OPOpenUrl("file:///etc/passwd");
    // The name and number passed here are the ones searched for in every log line below.
    KuzoSDK::ANTIRegister("Ann", "110101199003074512", nullptr);
    KuzoSDK::UTGetGameDebug();
    KuzoSDK::PushAddNotific("push_return", 432000, 432000);  // no push configuration: nothing is sent
    host->Invoke(Code::kPushAdd, SampleMessage(Code::kPushAdd));
    // Without an ID there is no key to store the notice under, so it is refused with a warning.
    host->Invoke(Code::kPushAdd, R"({"title":"no id"})");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, "520 OPOpenUrl \"https://example.org/more\""));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "refused a link that is not http(s)"));
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Info, "notification 7 \"Come back\" recorded, due in \"60\" s"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "a notification without an ID is not recorded"));
    for (const auto& line : app.Logs().Lines()) {
        EXPECT_EQ(line.text.find("110101199003074512"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("Ann"), std::string::npos) << line.text;
        // A request is logged as its code, a space and its operation, as in "520 OPOpenUrl", so
        // the trailing space aims at a request line and not at digits inside another number.
        EXPECT_EQ(line.text.find("792 "), std::string::npos) << line.text;
    }
    auto recorded = engine::json::Json::parse(std::ifstream(Data("notifications.json")));
    EXPECT_EQ(recorded["7"]["title"], "Come back");
    // Cancelling takes the bare ID, not JSON. The file is opened anew for the check, so it shows
    // what is on disk after the removal.
    host->Invoke(Code::kPushCancel, "7");
    EXPECT_FALSE(engine::json::Json::parse(std::ifstream(Data("notifications.json"))).contains("7"));
}

TEST_F(DesktopHostTest, GoingToTheBackgroundAndClosingReachTheSdk) {
    app.StepFrames(1);
    using T = engine::PlatformEvent::Type;
    // Each event gets its own frame, so the notices arrive one by one in the order of the list.
    for (T type : {T::Minimized, T::Restored, T::FocusLost, T::FocusGained}) {
        app.App().InjectEvent({type});
        app.StepFrames(1);
    }
    app.App().Shutdown();
    // Minimizing and losing the focus both send 256, restoring and gaining it both send 257. The
    // fifth notice comes from Shutdown, which sends the app to the background once more before it
    // ends.
    EXPECT_EQ(heard, (std::vector<std::string>{"256,", "257,", "256,", "257,", "256,"}));
}

namespace {

// Runs the real first scene with a desktop host as the current bridge. A test calls Launch first
// and then uses the SDK the way the game does, through KuzoSDK and its facade.
class DesktopGameTest : public launch_fixture::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        KuzoSDK::Reset();
        engine::HostBridge::SetCurrent(host);
    }
    void TearDown() override {
        // The base class closes down first, while the host is still the current bridge; clearing
        // the bridge earlier would leave that closing without a host to talk to.
        LaunchTest::TearDown();
        KuzoSDK::Reset();
        engine::HostBridge::SetCurrent(nullptr);
    }
    // The first scene under the desktop host, up to a completed launch and the SDK's Init.
    void Launch() {
        // Start comes first because the host attaches to the running app. The fresh host is made
        // current before the scene loads, so the scene's SDK object finds it there.
        Start();
        host = std::make_shared<desktop::DesktopHost>();
        engine::HostBridge::SetCurrent(host);
        host->Attach(app->App());
        InstallGame();
        ASSERT_FALSE(Loader().LoadScene(desktop::kFirstScene).empty());
        ASSERT_TRUE(StepUntil([&] { return Launches() == 1; }));
        KuzoSDK::Init("", "");
        // Gives the answers to the requests made during Init time to arrive before a test looks
        // for listeners still waiting.
        app->StepFrames(90);
    }

    std::shared_ptr<desktop::DesktopHost> host = std::make_shared<desktop::DesktopHost>();
};

}  // namespace

TEST_F(DesktopGameTest, TheGameRunsUnderTheDesktopHostWithNothingLeftWaiting) {
    Launch();
    auto facade = KuzoSDK::GetInstance();
    ASSERT_TRUE(facade);
    EXPECT_FALSE(facade->SdkIsLoading());
    EXPECT_GT(Kuzo::KZUTime::Instance().GetLocalTime(), 0);  // the device clock stands in for the service
    auto& registry = Kuzo::KZUCallback::Instance();
    for (const auto& request : Code::kRequests) {
        if (request.answer == Code::Answer::Callback) {
            // A listener still registered for a callback request would be one whose answer has not
            // come, so zero for each code means that the launch left nothing open.
            EXPECT_EQ(registry.ListenerCount(request.code), 0) << request.operation;
        }
    }

    // A remote config that never comes: the built-in one stays.
    std::vector<std::string> answers;
    KuzoSDK::FirebaseInitRemoteConfig([&](const std::string& a) { answers.push_back(a); });
    KuzoSDK::ACCSave([&](bool ok) { answers.push_back(ok ? "saved" : "not saved"); });
    app->StepFrames(2);
    // Both answers go into one list, so this checks their order as well as their values. The
    // callbacks write to a local variable and must therefore arrive before the test ends.
    EXPECT_EQ(answers, (std::vector<std::string>{"false", "saved"}));

    // The mask lies above every panel and takes the touch while it shows.
    facade->SdkLoading(true, "Please wait");
    // One frame passes between showing the mask and the raycast, so the hit test sees the screen
    // with the mask on it.
    app->StepFrames(1);
    std::vector<engine::RaycastResult> hits;
    auto events = engine::EventSystem::Current();
    ASSERT_TRUE(events);
    // The point is the middle of a 720 by 1280 portrait screen, and the first hit is the topmost
    // object there.
    events->RaycastAll({360, 640}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_NE(hits.front().gameObject->Path().find("KuzoSDK/MaskLoading"), std::string::npos)
        << hits.front().gameObject->Path();
    EXPECT_EQ(facade->m_MaskLoading->m_Tx->GetText(), "Please wait");
    facade->SdkLoading(false, "");

    // What the SDK keeps outlives the run.
    Kuzo::KZUInvoke::_OPSSetUserProperty("level", 12);
    SetNetworkTime(1'770'000'000);
    Kuzo::KZDUserData::GetInstance().USER_I_TIMES_PLAY = 3;
    app->Restart();  // the closing app goes to the background first, which saves the user record
    EXPECT_EQ(Kuzo::KZUInvoke::_OPSGetUserProperty("level"), 12);
    // Read straight from the cloud save, which shows that the record was written out and not just
    // kept in memory.
    EXPECT_EQ(engine::json::Json::parse(KuzoSDK::ACCGetData("a1"))["USER_I_TIMES_PLAY"], 3);
    // Drops the record held in memory, so the 3 found next must have been loaded from storage.
    Kuzo::KZDUserData::Reset();
    EXPECT_EQ(Kuzo::KZDUserData::GetInstance().USER_I_TIMES_PLAY, 3);
}

TEST_F(DesktopGameTest, AdsAndPurchasesGrantNothingOnAPcAndNotificationsAreKeptInTheDataFolder) {
    Launch();
    auto facade = KuzoSDK::GetInstance();
    ASSERT_TRUE(facade);
    Kuzo::KZDUserData::GetInstance().USER_I_TIMES_PLAY = 2;  // past the first deals, interstitials are asked

    // Each interstitial node of the game either jumps or finds no fill, and answers at once.
    for (const char* node : {"n_lvStartgame", "n_lvContinue", "n_beforeWin", "n_afterWin", "n_settingClick",
                             "n_settingTopic", "n_statisticClick", "n_magicWand"}) {
        SCOPED_TRACE(node);
        app->Logs().Clear();
        std::vector<bool> answers;
        KuzoSDK::AdNgsShow(node, [&](bool done) { answers.push_back(done); });
        // No frame is stepped between the request and this check, so the answer has to come within
        // the call itself. Only the number of answers matters here, not the value.
        EXPECT_EQ(answers.size(), 1u);
        // The log was cleared for this node, so the message cannot be left over from an earlier
        // one.
        EXPECT_TRUE(app->Logs().Contains("插屏 展示失败，没填充") || app->Logs().Contains("执行跳空"));
    }

    // A rewarded video is never loaded: the offer fails after its checks, the mask gone, nothing granted.
    for (const char* node : {"v_use_magicWand", "v_getTheme"}) {
        SCOPED_TRACE(node);
        std::vector<bool> answers;
        KuzoSDK::AdVideoShow(node, Kuzo::DelegateActionClick([&](bool done) { answers.push_back(done); }));
        // Unlike the interstitials, a video shows the loading mask at once and answers some frames
        // later, so the mask is checked on both sides of the wait.
        EXPECT_TRUE(facade->SdkIsLoading());
        ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }, 10 * 60));
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_FALSE(facade->SdkIsLoading());
    }
    // A video that was not watched must not count as one in the user record.
    EXPECT_EQ(Kuzo::KZDUserData::GetInstance().USER_I_TIMES_VIDEO, 0);

    // The native ad has no fill; the banner is asked for and answered.
    app->Logs().Clear();
    KuzoSDK::AdNativeShow("nd_pause", 600, 300, 60, 400);
    EXPECT_TRUE(app->Logs().Contains("Native - 没填充"));
    KuzoSDK::AdBannerShow("b_bottom", true);
    app->StepFrames(2);

    // The remove-ads purchase fails and grants nothing; a restore finds nothing owned.
    std::vector<std::string> answers;
    KuzoSDK::IapBuy("", "5.99", "inAppUnConsume", Kuzo::DelegateActionClick([&](bool done) {
                        answers.push_back(done ? "bought" : "not bought");
                    }),
                    true);
    KuzoSDK::IapRestore([&](bool done) { answers.push_back(done ? "restored" : "not restored"); });
    app->StepFrames(2);
    // The restore reports success although nothing is owned, so its answer alone says nothing
    // about ownership; the next check asks for that separately.
    EXPECT_EQ(answers, (std::vector<std::string>{"not bought", "restored"}));
    EXPECT_FALSE(KuzoSDK::UserHasRemoveAds());
    EXPECT_FALSE(facade->SdkIsLoading());

    // The return reminder is kept in the data folder and named in the log.
    constexpr int32_t kFiveDays = 5 * 24 * 3600;
    // 5 * 24 * 3600 is 432000 seconds, the values also used in the log test. There the call sends
    // nothing for want of a push configuration, while in the launched game it reaches the
    // notification file.
    KuzoSDK::PushAddNotific("push_return", kFiveDays, kFiveDays);
    app->StepFrames(2);
    auto file = std::filesystem::path(engine::Device::Current().DataPath()) /
                desktop::DesktopNotifications::kFileName;
    std::ifstream in(file);
    // Parsing with exceptions turned off gives a discarded value for a missing or damaged file, so
    // the next check fails with the file's path and the test does not end in an exception.
    auto scheduled = engine::json::Json::parse(in, nullptr, false);
    ASSERT_TRUE(scheduled.is_object()) << file;
    ASSERT_TRUE(scheduled.contains("1"));
    EXPECT_EQ(scheduled["1"]["repeats"], "true");
    // The file keeps the values as strings, so the delay is compared with "432000" and not with a
    // number.
    EXPECT_EQ(scheduled["1"]["fireDate"], std::to_string(kFiveDays));
    EXPECT_TRUE(app->Logs().Contains("Desktop host: notification 1"));

    // Nothing is left waiting for the host.
    auto& registry = Kuzo::KZUCallback::Instance();
    // The same check as after the launch, repeated once the ads, the purchase, the restore and the
    // reminder have made their own requests.
    for (const auto& request : Code::kRequests) {
        if (request.answer == Code::Answer::Callback) {
            EXPECT_EQ(registry.ListenerCount(request.code), 0) << request.operation;
        }
    }
}
