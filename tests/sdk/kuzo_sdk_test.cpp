// The SDK facade against a scripted host: the start request, the callback entry, push scheduling's refusal
// of an empty node, the interstitial without an operations item, and the attribution query.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/host_bridge.h"
#include "engine/json/record.h"
#include "sdk/base/kz_log.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzc_ops_node.h"
#include "tests/support/scripted_host.h"
#include "tests/support/test_app.h"

using engine::LogLevel;
using Kuzo::KuzoSDK;
using testing_support::ScriptedHost;
using testing_support::TestApp;

namespace {

class KuzoSDKTest : public testing::Test {
protected:
    void SetUp() override {
        KuzoSDK::Reset();
        engine::HostBridge::SetCurrent(host);
    }
    void TearDown() override {
        engine::HostBridge::SetCurrent(nullptr);
        KuzoSDK::Reset();
    }
    // SDK lines are written while the host's log switch answers "true".
    void LogSwitch(bool on) { host->Answer(Kuzo::KZLog::kLogSwitchRequest, on ? "true" : "no"); }

    TestApp app;
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
};

}  // namespace

TEST_F(KuzoSDKTest, InitSendsTheStartRequestAndTakesTheHostsCallbacks) {
    std::vector<std::pair<int, std::string>> heard;
    KuzoSDK::AddCallBack([&](int32_t type, const std::string& msg) { heard.emplace_back(type, msg); });
    KuzoSDK::Init("", "servers");
    ASSERT_EQ(host->Count(KuzoSDK::kInitRequest), 1);
    auto sent = engine::json::Json::parse(host->Messages(KuzoSDK::kInitRequest)[0]);
    EXPECT_EQ(sent, (engine::json::Json{{"CLOUD_KEYS", ""}, {"SERVER_CONFIG_LIST", "servers"}, {"IAP", ""}}));
    EXPECT_EQ(host->Requests().size(), 1u);  // the splash ad has no operations item

    LogSwitch(true);
    for (const char* text : {"256,", "1538,a|b,c", "-1,x", "2050", ",9", "12x,y", "", "99999999999,z"})
        host->ScheduleText(text);
    app.StepFrames(2);
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{256, ""}, {1538, "a|b,c"}, {-1, "x"}}));
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 5);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "Nubis-Core-Warning :  host callback text"));
}

TEST_F(KuzoSDKTest, AnEmptyNotificationNodeIsLoggedAndDroppedWhileTheLogSwitchIsOn) {
    LogSwitch(true);
    KuzoSDK::PushAddNotific("", 60, 0);
    KuzoSDK::PushAddNotific("push_return", 432000, 432000);
    KuzoSDK::PushCancelNotific("push_return");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info,
                                    "Nubis-Core-Push :  你倒是传啊~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ID为null"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, "Nubis-Core-Push :  添加通知 NODE = push_return"));
    // No push configuration: nothing reaches the host but the log switch.
    EXPECT_EQ(host->Count(Kuzo::KZLog::kLogSwitchRequest), static_cast<int>(host->Requests().size()));

    app.Logs().Clear();
    LogSwitch(false);
    KuzoSDK::PushAddNotific("", 60, 0);
    EXPECT_FALSE(app.Logs().Contains("Nubis-Core-"));
}

TEST_F(KuzoSDKTest, AnInterstitialWithoutAnItemCallsBackDoneAtOnceAndAnswersFalse) {
    int calls = 0;
    bool result = false;
    EXPECT_FALSE(KuzoSDK::AdNgsShow(std::string(Kuzo::NameOf(Kuzo::KZCOPSNode::n_beforeWin)), [&](bool done) {
        ++calls;
        result = done;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_FALSE(KuzoSDK::AdNgsShow("n_lvStartgame"));
    EXPECT_TRUE(host->Requests().empty());
}

TEST_F(KuzoSDKTest, TheAttributionIsTheHostsAnswerForTheKey) {
    host->AnswerWith(KuzoSDK::kAttributionRequest,
                     [](const std::string& key) { return key + "=tapjoy-CPE"; });
    EXPECT_EQ(KuzoSDK::GaAdjustGetAttribution("user_network"), "user_network=tapjoy-CPE");
    EXPECT_EQ(host->Messages(KuzoSDK::kAttributionRequest), std::vector<std::string>{"user_network"});
}
