// The facade's host services against a scripted host: the messages they send, how they read the answers,
// and the wrappers of analytics, ads and purchases.
#include <gtest/gtest.h>

#include "engine/json/record.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_storage.h"
#include "sdk/base/kzu_time.h"
#include "sdk/facade/kzo_firebase_mgr.h"
#include "sdk/facade/kzu_callback.h"
#include "sdk/facade/kzu_invoke.h"
#include "tests/sdk/sdk_fixture.h"

using engine::LogLevel;
using engine::json::Json;
using Kuzo::KuzoSDK;
using Kuzo::KZUInvoke;
namespace Code = Kuzo::KZCode;

namespace {

class KuzoSDKServicesTest : public SdkFixture {
protected:
    // Reads the message with that index back as JSON. A missing message or malformed text throws,
    // which fails the test instead of comparing against an empty value.
    Json Sent(int32_t code, size_t index = 0) { return Json::parse(host->Messages(code).at(index)); }
};

}  // namespace

TEST_F(KuzoSDKServicesTest, DeviceAnswersAreReadAsThePartsSay) {
    // Strengths are held within 1 to 3: 0 and -4 rise to 1, 2 stays, and 7 falls to 3.
    for (int16_t strength : {0, -4, 2, 7})
        KuzoSDK::UTVibrate(strength);
    EXPECT_EQ(host->Messages(Code::kVibrate), (std::vector<std::string>{"1", "1", "2", "3"}));

    // Of four parts joined by dashes, the second is taken from the fourth: 2000 - 80 = 1920. A
    // single number is used as it is, and an empty answer reads as -1.
    host->AnswerSequence(Code::kNotchHeight, {"0-80-1080-2000", "96", ""});
    EXPECT_EQ(KuzoSDK::UTGetNotchHeight(), 1920);
    EXPECT_EQ(KuzoSDK::UTGetNotchHeight(), 96);
    EXPECT_EQ(KuzoSDK::UTGetNotchHeight(), -1);

    struct Version {
        const char* online;
        const char* app;
        bool isNew;
    };
    // The answer is true when the app's version is at least the online one: 119 against 120 is
    // false, 120 against 120 true. Blanks and line ends around the numbers are ignored. An online
    // version that is empty, 0 or negative holds no app back.
    for (auto v : {Version{"0", "50", true}, Version{"", "50", true}, Version{"120", "119", false},
                   Version{" 120 ", "120\n", true}, Version{"-3", "1", true}}) {
        host->Answer(Code::kOnlineConfig, v.online);
        host->Answer(Code::kAppVersion, v.app);
        EXPECT_EQ(KuzoSDK::UTIsNewVersion(), v.isNew) << v.online << " / " << v.app;
    }
    EXPECT_EQ(host->Messages(Code::kOnlineConfig).back(), "new_version");

    // Yes/no answers are exactly "true".
    host->Answer(Code::kAppInstall, "TRUE");
    EXPECT_FALSE(KuzoSDK::UTGetAppInstall("local.other.app"));
    host->Answer(Code::kAppInstall, "true");
    EXPECT_TRUE(KuzoSDK::UTGetAppInstall("local.other.app"));
    EXPECT_FALSE(KuzoSDK::UTGetIsDarkMode());
    EXPECT_EQ(KuzoSDK::UTGetSDKPlatfrom(), "");
    EXPECT_EQ(KuzoSDK::OPKuzoSDKVersion(), "096");
    // From here on the answers are the editor's fixed ones and no longer the host's, so this has
    // to come after the checks above. The notch height, -1 for an empty host answer, is 0 here.
    Kuzo::KZUtil::SetEditorEmulation(true);
    EXPECT_EQ(KuzoSDK::UTGetSDKPlatfrom(), "Android_Open");
    EXPECT_EQ(KuzoSDK::GaAdjustGetAttribution("user_network"), "流量渠道");
    EXPECT_EQ(KuzoSDK::UTGetNotchHeight(), 0);
}

TEST_F(KuzoSDKServicesTest, CloudWritesSendObjectsAsTheyAreAndStampTheTimeOfTheWrite) {
    LogSwitch(true);
    // The elapsed reading is set to the clock's present value along with the time, so no time has
    // passed since the fetch and the stamp comes out as exactly 1770000000.
    Kuzo::KZUTime::Instance().m_UTCTime = 1'770'000'000;
    Kuzo::KZUTime::Instance().m_ElapsedRealtime = monotonic->Milliseconds();
    // One call makes two writes: the value, then the time under the key z9. A value that is a JSON
    // object is embedded as an object, not as quoted text.
    KuzoSDK::ACCSetData("a1", R"({"USER_I_TIMES_PLAY":3,"name":"x"})");
    ASSERT_EQ(host->Messages(Code::kCloudSet).size(), 2u);
    EXPECT_EQ(host->Messages(Code::kCloudSet)[0],
              R"({"KEY":"a1","VALUE":{"USER_I_TIMES_PLAY":3,"name":"x"}})");
    EXPECT_EQ(host->Messages(Code::kCloudSet)[1], R"({"KEY":"z9","VALUE":1770000000})");

    // These two calls check what is not an object: plain text, and an object followed by a blank,
    // which must keep that blank and therefore cross as text. The quote in the key must survive
    // the JSON escaping.
    KuzoSDK::ACCSetData("k\"ey", "abc");
    KuzoSDK::ACCSetData("k", "{\"a\":1} ");
    // Each call adds a value and a time, so the values of the second and third call stand at index
    // 2 and 4.
    EXPECT_EQ(Sent(Code::kCloudSet, 2)["VALUE"], "abc");
    EXPECT_EQ(Sent(Code::kCloudSet, 2)["KEY"], "k\"ey");
    EXPECT_EQ(Sent(Code::kCloudSet, 4)["VALUE"], "{\"a\":1} ");

    // Nothing is sent for an empty key or value, not even the time; no time yet skips only the time.
    host->ClearRequests();
    KuzoSDK::ACCSetData("", "v");
    KuzoSDK::ACCSetData("k", "");
    EXPECT_EQ(host->Count(Code::kCloudSet), 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, " 设置本地数据，key = , value = v"));
    // A time of 0 means that none is known yet. The value is still written, but the z9 stamp is
    // left out, so one message is sent instead of two.
    Kuzo::KZUTime::Instance().m_UTCTime = 0;
    KuzoSDK::ACCSetData("k", "v");
    EXPECT_EQ(host->Count(Code::kCloudSet), 1);

    host->Answer(Code::kCloudGet, "stored");
    EXPECT_EQ(KuzoSDK::ACCGetData("a1"), "stored");
    EXPECT_EQ(host->Messages(Code::kCloudGet).back(), "a1");
}

TEST_F(KuzoSDKServicesTest, RequestsWithACallbackListenFirstAndDropTheirListenersAtTheAnswer) {
    StartFacade();
    KuzoSDK::Init("", "");
    // The answers are set up before the calls, and the host gives them only after the request. By
    // then the listener has to be registered, or the answer would be lost.
    host->CallbackOn(Code::kShare, Code::kShare, "true");
    host->CallbackOn(Code::kCloudSave, Code::kCloudSave, "false");
    host->CallbackOn(Code::kAntiRegister, Code::kAntiRegister, "registered");
    std::vector<std::string> results;
    KuzoSDK::OPShare([&](bool ok) { results.push_back(ok ? "shared" : "not shared"); }, "Play with me", "",
                     "");
    KuzoSDK::ACCSave([&](bool ok) { results.push_back(ok ? "saved" : "not saved"); });
    // A save without a delegate is allowed. It still registers a listener, hence the count of 2
    // below, but adds nothing to results.
    KuzoSDK::ACCSave(nullptr);
    KuzoSDK::ANTIRegister("Ann", "110101199003074512", [&](const std::string& r) { results.push_back(r); });
    EXPECT_EQ(Kuzo::KZUCallback::Instance().ListenerCount(Code::kCloudSave), 2);
    app.StepFrames(2);
    // The first answer of 2310 serves both waiting saves: the walk goes on after the list is dropped.
    EXPECT_EQ(results, (std::vector<std::string>{"shared", "not saved", "registered"}));
    for (int32_t code : {Code::kShare, Code::kCloudSave, Code::kAntiRegister})
        EXPECT_EQ(Kuzo::KZUCallback::Instance().ListenerCount(code), 0) << code;
    // The empty arguments of the share are left out of the message instead of being sent as empty
    // fields.
    EXPECT_EQ(Sent(Code::kShare), (Json{{"text", "Play with me"}}));
    EXPECT_EQ(Sent(Code::kAntiRegister)["idCardNumber"], "110101199003074512");
    // Transcripts never show personal data.
    auto transcript = Transcript(*host);
    for (const auto& line : transcript)
        EXPECT_EQ(line.find("110101199003074512"), std::string::npos) << line;

    // The remote config is ready only once the host says so; until then it reads none.
    host->Answer(Code::kRemoteConfigGet, "5");
    // The host would already answer 5, yet the read must give 0. The single request counted at the
    // end shows that the early read did not even ask.
    EXPECT_EQ(Kuzo::KZOFirebaseMgr::Instance().GetHighPurchase(), 0);
    KuzoSDK::RaiseCallBack(Code::kRemoteConfigInit, "true");
    EXPECT_EQ(Kuzo::KZOFirebaseMgr::Instance().GetHighPurchase(), 5);
    EXPECT_EQ(host->Messages(Code::kRemoteConfigGet), std::vector<std::string>{"HighPurchase"});
}

TEST_F(KuzoSDKServicesTest, PaymentAmountsCrossAsWholeCents) {
    LogSwitch(true);
    host->Answer(Code::kAntiCanPay, "true");
    // The float 4.99f lies slightly below 4.99, so a hundred times it is just under 499. Cutting
    // off the fraction would send 498; the amount has to be rounded to 499.
    EXPECT_TRUE(KuzoSDK::ANTICanPay(4.99f));
    EXPECT_EQ(host->Messages(Code::kAntiCanPay), std::vector<std::string>{"499"});
    EXPECT_TRUE(app.Logs().Contains(" 能否支付（分） price = 499"));
    // Zero and negative amounts are refused before the host is asked, so the request count stays
    // at 1.
    EXPECT_FALSE(KuzoSDK::ANTICanPay(0));
    EXPECT_FALSE(KuzoSDK::ANTICanPay(-1));
    EXPECT_EQ(host->Count(Code::kAntiCanPay), 1);
    EXPECT_TRUE(app.Logs().Contains("Nubis-Core-Antiaddiction :  输入的金额要大于0元！！ "));
    KuzoSDK::ANTIPay(0.3f);
    EXPECT_EQ(host->Messages(Code::kAntiPay), std::vector<std::string>{"30"});

    // Amounts come back in cents as well: 40000 reads as 400.
    host->Answer(Code::kAntiMaxAmount, "40000");
    host->Answer(Code::kAntiUserType, "2");
    EXPECT_FLOAT_EQ(KuzoSDK::ANTIGetMaxAmount(), 400.0f);
    EXPECT_EQ(KuzoSDK::ANTIGetUserType(), 2);
    // No answer was scripted for this amount or for the registration, and these read as 0 and
    // false.
    EXPECT_FLOAT_EQ(KuzoSDK::ANTIGetLeftAmount(), 0);
    EXPECT_FALSE(KuzoSDK::ANTIIsRegistered());
}

TEST_F(KuzoSDKServicesTest, AdAndPurchaseWrappersSendTheirRequestsOrAnswerAsTheEditorWould) {
    // The argument picks the position, not the visibility: both calls show the banner and only
    // isBottom differs. Flags cross as the texts True and False.
    KZUInvoke::_AdBannerShow(true);
    KZUInvoke::_AdBannerShow(false);
    EXPECT_EQ(Sent(Code::kAdBanner, 0), (Json{{"isShow", "True"}, {"isBottom", "True"}}));
    EXPECT_EQ(Sent(Code::kAdBanner, 1), (Json{{"isShow", "True"}, {"isBottom", "False"}}));
    KZUInvoke::_AdNativeShow("nd_pause", 600, 400, -10, 20);
    // The numbers of the position and size cross as texts, the negative x included.
    EXPECT_EQ(Sent(Code::kAdNative), (Json{{"isShow", "True"},
                                           {"node", "nd_pause"},
                                           {"width", "600"},
                                           {"height", "400"},
                                           {"x", "-10"},
                                           {"y", "20"}}));
    EXPECT_EQ(KZUInvoke::_IapGetPrice(""), "");
    EXPECT_EQ(host->Count(Code::kIapGetPrice), 0);
    KZUInvoke::_IapBuy("remove.ads");
    EXPECT_EQ(host->Messages(Code::kIapBuy), std::vector<std::string>{"remove.ads"});
    Kuzo::KZHashtable event{{"event_id", "lvStart"}, {"lvTimes", 2}};
    // The number 2 in the table crosses as the text "2". A null table sends nothing, which is why
    // only one message is expected for the two calls.
    KZUInvoke::_GaEvent(&event);
    KZUInvoke::_GaEvent(nullptr);
    EXPECT_EQ(host->Messages(Code::kGaEvent),
              std::vector<std::string>{R"({"event_id":"lvStart","lvTimes":"2"})"});
    // User properties live in the settings store under the prefix OPSUserProperty_, and a property
    // that was never set reads as 0.
    KZUInvoke::_OPSSetUserProperty("level", 12);
    EXPECT_EQ(KZUInvoke::_OPSGetUserProperty("level"), 12);
    EXPECT_EQ(app.App().Store().GetInt("OPSUserProperty_level"), 12);
    EXPECT_EQ(KZUInvoke::_OPSGetUserProperty("never"), 0);

    // In the editor an ad is always there and shows; a purchase always succeeds, so never on a host platform.
    Kuzo::KZUtil::SetEditorEmulation(true);
    host->ClearRequests();
    std::vector<std::string> raised;
    // Subscribed before the calls, because in the editor they raise their callbacks themselves.
    // The check below steps no frame and so needs them raised within the calls.
    KuzoSDK::AddCallBack(
        [&](int32_t type, const std::string& msg) { raised.push_back(std::to_string(type) + "," + msg); });
    EXPECT_TRUE(KZUInvoke::_HasNAd("n_afterWin"));
    KZUInvoke::_AdNgsShow("n_afterWin");
    KZUInvoke::_IapBuy("remove.ads");
    KZUInvoke::_IapRestore();
    KZUInvoke::_GaEvent(&event);
    EXPECT_EQ(raised, (std::vector<std::string>{"1282,show", "1282,success", "1537,true", "1538,"}));
    EXPECT_TRUE(host->Requests().empty());
    // The log line takes event_id out of the table and shows it first, then the remaining entries
    // as JSON.
    EXPECT_TRUE(
        app.Logs().Contains("Nubis-Core-Event :  event事件 = event_id : lvStart ｜ \n{\"lvTimes\":\"2\"}"));
}

TEST_F(KuzoSDKServicesTest, LogLinesNeedTheHostsSwitchAtEveryLevelAndKeepOneShape) {
    // Four near misses of the switch, one for each log line below: empty, false, wrong case and a
    // trailing blank. Only the exact text "true" opens the log.
    host->AnswerSequence(Code::kGameDebug, {"", "false", "TRUE", "true "});
    Kuzo::KZLog::Log_Error("e");
    Kuzo::KZLog::Log_Warning("w");
    Kuzo::KZLog::Log("Tag", "i");
    Kuzo::KZLog::Log_Time("t");
    EXPECT_FALSE(app.Logs().Contains("Nubis-Core-"));
    EXPECT_EQ(host->Count(Code::kGameDebug), 4);  // asked again for every line

    LogSwitch(true);
    // The second argument, a number here and a text in the next line, does not change the line
    // that is written.
    Kuzo::KZLog::Log_Strategy("pick", 3);
    Kuzo::KZLog::Log_Strategy("pick", "ignored");
    Kuzo::KZLog::Log_Strategy_Test("test line");
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start of the line, so lines that
    // merely contain the prefix are not collected.
    for (const auto& line : app.Logs().Lines())
        if (line.text.rfind("Nubis-Core-", 0) == 0) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Nubis-Core-Strategy : pick", "Nubis-Core-Strategy : pick",
                                               "Nubis-Core-Strategy : test line"}));

    // An empty key is dropped on write, for numbers and texts alike, instead of creating an entry
    // without a name.
    Kuzo::KZStorage::Instance().SetInt("", 5);
    Kuzo::KZStorage::Instance().SetString("", "x");
    EXPECT_FALSE(app.App().Store().HasKey(""));
    EXPECT_EQ(Kuzo::KZStorage::Instance().GetInt("never written", -999), -999);
}
