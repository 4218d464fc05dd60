// The SDK facade against a scripted host: start-up and Init in their order with the late-bound parts, the
// once-only subscriptions, the callback entry and the listener registry, the standing handlers, focus, the
// resume ad, the loading mask, the editor emulation of cloud save, and the built-in texts Init reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/assets/asset_loader.h"
#include "engine/json/record.h"
#include "sdk/base/kzu_time.h"
#include "sdk/data/kzd_testing.h"
#include "sdk/facade/kzu_callback.h"
#include "tests/sdk/sdk_fixture.h"

using engine::LogLevel;
using Kuzo::KuzoSDK;
using Kuzo::KZHooks;
using Kuzo::KZUCallback;
namespace Code = Kuzo::KZCode;

namespace {

class KuzoSDKTest : public SdkFixture {
protected:
    // Every late-bound part, and the requests the host sees, written into one trace.
    void TraceEverything() {
        // The hooks are put in place before the facade starts, since start-up already runs four of
        // them. Two return a text as well as leaving a trace; the list from strategyIaps turns up
        // again inside the Init request.
        auto& h = KZHooks::Get();
        h.personaInitData = [this] { trace.push_back("persona"); };
        h.eventInit = [this] { trace.push_back("event"); };
        h.strategyInit = [this] { trace.push_back("strategy"); };
        h.strategyGameName = [this] {
            trace.push_back("game name");
            return std::string("Klondike");
        };
        h.iapInit = [this] { trace.push_back("iap"); };
        h.strategyIaps = [this] {
            trace.push_back("iaps");
            return std::string("remove.ads|NONCONSUMABLE");
        };
        h.opsInit = [this] { trace.push_back("init items"); };
        h.userDataSave = [this] { trace.push_back("save"); };
        h.sendAllEvent = [this] { trace.push_back("send events"); };
        h.onlineTime = [this](int64_t seconds) { trace.push_back("online " + std::to_string(seconds)); };
        h.iapVerified = [this](const std::string& id, bool ok) {
            trace.push_back("verified " + id + (ok ? " yes" : " no"));
        };
        h.pushOpened = [this](int32_t id) { trace.push_back("push " + std::to_string(id)); };
        h.adRevenue = [this](double revenue) { trace.push_back("revenue " + std::to_string(revenue)); };
        // Only these two requests are traced, so that their place among the hooks can be checked.
        // The empty return leaves the requests without an answer.
        for (int32_t code : {Code::kInit, Code::kRemoteConfigInit})
            host->AnswerWith(code, [this, code](const std::string& msg) {
                trace.push_back("request " + std::to_string(code) + (msg.empty() ? "" : " " + msg));
                return std::string();
            });
    }
    // Hands the trace over and leaves an empty one, so each expectation covers only what happened
    // since the previous call.
    std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

    std::vector<std::string> trace;
};

}  // namespace

TEST_F(KuzoSDKTest, AColdStartAndTwoInitsRunTheirStepsInOrderAndSubscribeOnce) {
    TraceEverything();
    auto facade = StartFacade();
    ASSERT_EQ(KuzoSDK::GetInstance(), facade);
    // Start-up runs the four parts in this order and must not send the host any request; those
    // begin with Init.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"persona", "event", "strategy", "game name"}));
    EXPECT_TRUE(RequestCodes(*host).empty());

    // The order is a contract. In particular "iaps" has to come before request 0, because the
    // product list it returns is sent as that request's IAP field. The same list is expected from
    // both Inits: repeating Init repeats every step.
    const std::vector<std::string> init = {
        "strategy",
        "iap",
        "request 6400",
        "iaps",
        "request 0 {\"CLOUD_KEYS\":\"\",\"SERVER_CONFIG_LIST\":\"\",\"IAP\":\"remove.ads|NONCONSUMABLE\"}",
        "init items"};
    KuzoSDK::Init("", "");
    EXPECT_EQ(TakeTrace(), init);
    KuzoSDK::Init("", "");
    EXPECT_EQ(TakeTrace(), init);
    EXPECT_EQ(RequestCodes(*host), (std::vector<int32_t>{6400, 0, 6400, 0}));

    // The permission routine a second after start-up asks the host nothing off iOS.
    app.StepFrames(90);
    // Still the four requests of the two Inits, so nothing was added during the 90 frames.
    EXPECT_EQ(RequestCodes(*host).size(), 4u);

    // One dispatch to the registry.
    int heard = 0;
    // Counts the dispatches after two Inits. A second subscription by the second Init would
    // deliver the one callback twice.
    KZUCallback::Instance().AddListener(1538, [&](const std::string&) { ++heard; });
    host->ScheduleText("1538,a|b,c");
    app.StepFrames(2);
    EXPECT_EQ(heard, 1);
}

TEST_F(KuzoSDKTest, TheStandingHandlersReachTheirParts) {
    TraceEverything();
    StartFacade();
    KuzoSDK::Init("", "");
    // Throws away the steps of start-up and Init, which the tests above and below would otherwise
    // have to list again.
    TakeTrace();
    // 30,000 milliseconds on the scripted clock are what "online 30" reports in seconds.
    monotonic->Advance(30'000);
    // The verification text joins the verdict and the product without a separator:
    // "trueremove.ads" is a yes for remove.ads. "maybe" and the empty text begin with neither
    // verdict and must reach no part. The revenue 0.0125 appears with six decimals because the
    // trace formats it with std::to_string.
    for (const char* text : {"256,", "257,", "279,trueremove.ads", "279,falseremove.ads", "279,maybe", "279,",
                             "2050,7", "280,0.0125"})
        host->ScheduleText(text);
    app.StepFrames(2);
    EXPECT_EQ(TakeTrace(),
              (std::vector<std::string>{"online 30", "save", "send events", "verified remove.ads yes",
                                        "verified remove.ads no", "push 7", "revenue 0.012500"}));
    EXPECT_TRUE(Kuzo::KZUTime::Instance().m_Stopwatch->IsRunning());  // restarted by 257

    // Losing the focus saves the statistics; only the editor also stops the online time.
    app.App().InjectEvent({engine::PlatformEvent::Type::FocusLost});
    app.StepFrames(1);
    // Just the save: an "online" entry here would mean that the stopwatch was read on a host
    // platform too.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"save"}));
}

TEST_F(KuzoSDKTest, CallbackTextsSplitAtTheFirstCommaAndMalformedOnesAreDropped) {
    LogSwitch(true);
    StartFacade();
    std::vector<std::pair<int, std::string>> heard;
    KuzoSDK::AddCallBack([&](int32_t type, const std::string& msg) { heard.emplace_back(type, msg); });
    // Three of the nine texts are well formed. An empty message is allowed, a negative code too,
    // and only the first comma splits, so "a|b,c" stays whole. The other six each give one
    // warning: no comma, no number, a letter after the digits, an empty text, a number too large
    // for 32 bits, and a blank before the number.
    for (const char* text :
         {"256,", "1538,a|b,c", "-1,x", "2050", ",9", "12x,y", "", "99999999999,z", " 5,a"})
        host->ScheduleText(text);
    app.StepFrames(2);
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{256, ""}, {1538, "a|b,c"}, {-1, "x"}}));
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 6);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "Nubis-Core-Warning :  host callback text is not"));
}

TEST_F(KuzoSDKTest, TheRegistryWalkSurvivesHandlersThatChangeItOrThrow) {
    KuzoSDK::Init("", "");
    auto& registry = KZUCallback::Instance();
    std::vector<std::string> calls;
    // Drops its own list while that list is being walked and registers a replacement. The walk
    // must still reach the third listener, while the replacement belongs to a new list and is
    // heard only from the next raise on.
    registry.AddListener(1282, [&](const std::string& msg) {
        calls.push_back("first " + msg);
        registry.RemoveListener(1282);
        registry.AddListener(1282, [&](const std::string& m) { calls.push_back("later " + m); });
    });
    // Stands between two working listeners, so its exception has to be caught and logged for each
    // handler separately, or the third would never run.
    registry.AddListener(1282, [&](const std::string&) { throw std::runtime_error("broken handler"); });
    registry.AddListener(1282, [&](const std::string& msg) {
        calls.push_back("third " + msg);
        registry.AddListener(1284, [&](const std::string& m) { calls.push_back("video " + m); });
    });
    bool appended = false;
    // The opposite case to the one above: the list is not dropped but grows during the walk, and
    // the listener added at its end is reached in the same walk.
    registry.AddListener(1284, [&](const std::string& msg) {
        calls.push_back("appended " + msg);
        if (!std::exchange(appended, true))
            registry.AddListener(1284, [&](const std::string& m) { calls.push_back("same walk " + m); });
    });
    // A subscriber of the event that throws does not stop the next one.
    KuzoSDK::AddCallBack([](int32_t type, const std::string&) {
        if (type == 1282) throw std::runtime_error("broken subscriber");
    });
    KuzoSDK::AddCallBack(
        [&](int32_t type, const std::string&) { calls.push_back("after " + std::to_string(type)); });

    // The first raise also adds the "video" listener to 1284, behind "appended". That is why the
    // last raise calls appended, video and then same walk.
    KuzoSDK::RaiseCallBack(1282, "show");
    KuzoSDK::RaiseCallBack(1282, "success");
    KuzoSDK::RaiseCallBack(1284, "cancel");
    EXPECT_EQ(calls, (std::vector<std::string>{"first show", "third show", "after 1282", "later success",
                                               "after 1282", "appended cancel", "video cancel",
                                               "same walk cancel", "after 1284"}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "broken handler"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "broken subscriber"));

    // Replaces all three listeners that 1284 has by now, so the count is 1 and not 4.
    registry.AddOneListener(1284, [&](const std::string&) { calls.push_back("only"); });
    EXPECT_EQ(registry.ListenerCount(1284), 1);
    // Removing a code that never had a listener must pass without an exception.
    registry.RemoveListener(999);
}

TEST_F(KuzoSDKTest, EditorEmulationKeepsCloudSaveInTheSettingsStoreAndAsksTheHostNothing) {
    // Taken first, while emulation is still off, to show that the same call goes to the host
    // otherwise.
    EXPECT_EQ(KuzoSDK::Invoke(Code::kCloudGet, "k"), "");
    EXPECT_EQ(host->Count(Code::kCloudGet), 1);  // a host platform asks its host

    Kuzo::KZUtil::SetEditorEmulation(true);
    host->ClearRequests();
    // A text value is stored without its quotes and an object as its JSON text, so both read back
    // as they were written. The malformed message must be ignored without an exception.
    KuzoSDK::Invoke(Code::kCloudSet, R"({"KEY":"k","VALUE":"v 1"})");
    KuzoSDK::Invoke(Code::kCloudSet, R"({"KEY":"a1","VALUE":{"n":1}})");
    KuzoSDK::Invoke(Code::kCloudSet, "not json");
    EXPECT_EQ(KuzoSDK::Invoke(Code::kCloudGet, "k"), "v 1");
    EXPECT_EQ(KuzoSDK::Invoke(Code::kCloudGet, "a1"), R"({"n":1})");
    EXPECT_EQ(KuzoSDK::Invoke(Code::kIapBuy, "remove.ads"), "");
    EXPECT_TRUE(host->Requests().empty());
}

TEST_F(KuzoSDKTest, TheLoadingMaskShowsItsMessageBoxOnlyWithAText) {
    auto facade = StartFacade();
    ASSERT_TRUE(facade->m_MaskLoading);
    auto mask = facade->m_MaskLoading->GetGameObject();
    auto box = facade->m_MaskLoading->m_Img_Show;
    EXPECT_FALSE(facade->SdkIsLoading());
    // An empty text brings up the mask alone. The box has to follow each call's text, as the next
    // call with "Buying" shows it on a mask that is already up.
    facade->SdkLoading(true, "");
    EXPECT_TRUE(facade->SdkIsLoading());
    EXPECT_FALSE(box->ActiveSelf());
    facade->SdkLoading(true, "Buying");
    EXPECT_TRUE(box->ActiveSelf());
    facade->SdkLoading(false, "");
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(KuzoSDKTest, InitSendsTheLevelTextRawAndLoadsTheABLevelsWhenTheBuildCarriesThem) {
    // No content has been opened yet, so the first Init leaves the AILV field out entirely instead
    // of sending it empty.
    KuzoSDK::Init("keys", "");
    auto first = engine::json::Json::parse(host->Messages(Code::kInit).back());
    EXPECT_FALSE(first.contains("AILV"));
    EXPECT_EQ(first["CLOUD_KEYS"], "keys");
    EXPECT_FALSE(Kuzo::KZDTesting::Instance().abLevelConfigs);

    auto content = std::filesystem::path(app.DataDir()) / "content";
    std::filesystem::create_directories(content / "resources/KZConfig");
    std::filesystem::create_directories(content / "resources/config");
    // The level text is placed in the message as JSON, not as a quoted string. Only then can the
    // check below index into it, and the escaped quote is undone exactly once, giving a"b.
    std::ofstream(content / "resources/KZConfig/AILV.json") << R"({"lv":[3,"a\"b"]})";
    std::ofstream(content / "resources/config/ABLevel.json") << R"({"anything":1})";
    // Has to stand between writing the files and the second Init. Each temporary stream above is
    // closed at the end of its own statement, so both files are complete on disk by now.
    engine::AssetLoader::Get().OpenContent(content);
    KuzoSDK::Init("", "");
    auto second = engine::json::Json::parse(host->Messages(Code::kInit).back());
    EXPECT_EQ(second["AILV"]["lv"][1], "a\"b");
    EXPECT_TRUE(Kuzo::KZDTesting::Instance().abLevelConfigs);
}
