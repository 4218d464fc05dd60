// Operations items shown and run through the facade's ad operations, against the scripted host: the
// interstitial and the splash with their answers, counters and reports; remove-ads; the rewarded video's
// checks, answers and time-out; banner and native; the list items, the close-by-action limit and the styles
// that answer at once.
#include <gtest/gtest.h>

#include <any>

#include "sdk/conditions/kzo_persona.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/strategy_hooks.h"
#include "tests/sdk/ops_fixture.h"

using Kuzo::KuzoSDK;
using Kuzo::KZOPSNode;
using Kuzo::KZResultAdType;
namespace Code = Kuzo::KZCode;

namespace {

// Takes operations items from node to answer. A node's strategy names an item, the item's ACTION
// decides which host request is made, and the host's scripted callbacks then drive counters,
// reports and the caller's answer as frames are stepped. Some tests go through the facade, which
// answers with a bool or a detailed type, and others use Click to show and click an item directly.
// Answers pile up in the fixture's vectors, so a test clears them before it expects a fresh list.
// The item "jump" has no row on purpose and stands for a node with nothing to offer.
constexpr const char* kConfig = R"({
  "OPSNODE":[
    {"NODE":"n_afterWin","STRATEGY":"{ngs=1}"},
    {"NODE":"nd_splash,nd_resume","STRATEGY":"{splash=1}"},
    {"NODE":"v_getWand","STRATEGY":"{vid=1}"},
    {"NODE":"b_bottom","STRATEGY":"{ban=1}"},
    {"NODE":"nd_pause","STRATEGY":"{nat=1}"},
    {"NODE":"n_list","STRATEGY":"{list=1}"},
    {"NODE":"n_emptyList","STRATEGY":"{emptyList=1}"},
    {"NODE":"n_closed","STRATEGY":"{closed=1}"},
    {"NODE":"n_rate","STRATEGY":"{rate=1}"},
    {"NODE":"n_rateIn","STRATEGY":"{rateIn=1}"},
    {"NODE":"n_push","STRATEGY":"{push=1}"},
    {"NODE":"n_promo","STRATEGY":"{promo=1}"},
    {"NODE":"n_promoBare","STRATEGY":"{promoBare=1}"},
    {"NODE":"n_jump","STRATEGY":"{jump=1}"}],
  "OPSITEMLIST":[
    {"ID":"ngs","ACTION":"ngs","GROUP":"gN"},
    {"ID":"splash","ACTION":"ngs","GROUP":"gS"},
    {"ID":"vid","ACTION":"video","GROUP":"gV"},
    {"ID":"ban","ACTION":"banner","GROUP":"gB"},
    {"ID":"nat","ACTION":"native","GROUP":"gNat"},
    {"ID":"list","ACTION":"proList","GROUP":"gL","ITEM":"{missing=1},{rich=1},{plain=1}"},
    {"ID":"emptyList","ACTION":"proList","GROUP":"gEL","ITEM":"{rich=1}"},
    {"ID":"rich","ACTION":"opsEvent","GROUP":"gRich","CONDITION":"{iapTimes>=1}"},
    {"ID":"plain","ACTION":"opsEvent","GROUP":"gPlain"},
    {"ID":"closed","ACTION":"opsEvent","GROUP":"gC","IS_CLOSE_BY_ACTION":"NO","TIMES_ACTION":"2"},
    {"ID":"rate","ACTION":"rateGame","GROUP":"gR"},
    {"ID":"rateIn","ACTION":"rateInGame","GROUP":"gRI"},
    {"ID":"push","ACTION":"localPush","GROUP":"gP"},
    {"ID":"promo","ACTION":"selfPromtion","GROUP":"gPr","INFO":"{action=https://example.org/more}"},
    {"ID":"promoBare","ACTION":"selfPromtion","GROUP":"gPB","INFO":"{title=More}"}]})";

class KZOPSItemTest : public OpsFixture {
protected:
    KZOPSItemTest() { Load(kConfig); }

    // The detailed answers of one click of the node's item, shown first.
    std::vector<KZResultAdType> Click(const std::string& node, std::vector<std::any> args = {}) {
        // The failed expectation does not end the function, so the null item needs its own return
        // before it is used.
        auto item = KZOPSNode().GetOPSItem(node);
        EXPECT_TRUE(item) << node;
        if (!item) return {};
        item->ActionShow();
        // The answer is appended to the member, and the whole list is returned by value. Repeated
        // clicks therefore return growing lists, and an answer that comes in a later frame is not
        // in the returned copy.
        item->ActionClick([this](KZResultAdType type) { answers.push_back(type); }, std::move(args));
        return answers;
    }
    // Gives the group's record, whose times counts completed actions and whose showCount counts
    // shows. The pointer may be null, so the first test asserts it before reading.
    const Kuzo::KZOPSLoopModel* Group(const std::string& group) { return user->GetEffectiveTime(group); }

    std::vector<KZResultAdType> answers;
    std::vector<bool> results;
    // Makes a callback for the facade's bool form; it refers to this fixture and appends to
    // results.
    Kuzo::DelegateActionClick Record() {
        return [this](bool ok) { results.push_back(ok); };
    }
};

}  // namespace

TEST_F(KZOPSItemTest, AnInterstitialAnswersAtShowAndCountsTheShowClickAndSuccess) {
    host->Answer(Code::kHasNAd, "true");
    // The last argument spaces the answers by frames: show in the first, click in the second,
    // success in the third. That lets the test tell which of them triggers the caller's answer.
    host->CallbackOn(Code::kAdNgsShow, Code::kAdNgsShow, "show", 1);
    host->CallbackOn(Code::kAdNgsShow, Code::kAdNgsShow, "click", 2);
    host->CallbackOn(Code::kAdNgsShow, Code::kAdNgsShow, "success", 3);
    EXPECT_TRUE(KuzoSDK::AdNgsShow("n_afterWin", Record()));
    EXPECT_EQ(RequestCodes(*host), (std::vector<int32_t>{Code::kHasNAd, Code::kAdNgsShow}));
    EXPECT_EQ(host->Messages(Code::kAdNgsShow), (std::vector<std::string>{"n_afterWin"}));
    EXPECT_TRUE(results.empty());  // the answer waits for the ad to show
    // The flag is raised with the request, before the host says anything, and is down again once
    // the ad has ended in success.
    EXPECT_TRUE(user->Bool("m_Bool_IsNGS"));
    app.StepFrames(1);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    app.StepFrames(3);
    // The later click and success are counted and reported but do not call the caller a second
    // time.
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"show ngs ngs n_afterWin", "click ngs ngs n_afterWin",
                                                       "success ngs ngs n_afterWin"}));
    EXPECT_EQ(user->Int("USER_I_TIMES_NGS"), 1);
    EXPECT_EQ(user->Int("today_ngsTimes"), 1);
    EXPECT_EQ(user->Int("USER_I_TIMES_CLICK_NGS"), 1);
    EXPECT_EQ(user->m_List_NgsTimes(), (std::vector<int64_t>{Now()}));
    EXPECT_FALSE(user->Bool("m_Bool_IsNGS"));
    ASSERT_TRUE(Group("gN"));
    EXPECT_EQ(Group("gN")->showCount, 1);
    EXPECT_EQ(Group("gN")->times, 1);
    EXPECT_EQ(Kuzo::KZOPersona::Instance().GetCalculationModel("n_afterWin").showTimes, 1);
    // The listener has to go with the final answer; one left behind would also hear the answers to
    // the next ad.
    EXPECT_EQ(Kuzo::KZUCallback::Instance().ListenerCount(Code::kAdNgsShow), 0);
    EXPECT_TRUE(app.Logs().Contains("插屏 - 开始展示"));
}

TEST_F(KZOPSItemTest, AnInterstitialWithoutFillOrCancelledAnswersNoAdsOrNothing) {
    host->Answer(Code::kHasNAd, "false");
    EXPECT_TRUE(KuzoSDK::AdNgsShow("n_afterWin", Record()));
    // Without a fill the answer comes in the same call, with no frame stepped and no show request
    // sent. The call still returns true, because the node had an item.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(RequestCodes(*host), (std::vector<int32_t>{Code::kHasNAd}));
    EXPECT_TRUE(app.Logs().Contains("插屏 展示失败，没填充"));
    EXPECT_EQ(TakeReports(),
              (std::vector<std::string>{"show ngs ngs n_afterWin", "click ngs ngs n_afterWin"}));

    host->Answer(Code::kHasNAd, "true");
    host->CallbackOn(Code::kAdNgsShow, Code::kAdNgsShow, "cancel");
    results.clear();
    KuzoSDK::AdNgsShow("n_afterWin", Record());
    app.StepFrames(3);
    // A cancel before any show gives the caller no answer at all, yet it ends the listener and
    // leaves the counter at zero.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Kuzo::KZUCallback::Instance().ListenerCount(Code::kAdNgsShow), 0);
    EXPECT_EQ(user->Int("USER_I_TIMES_NGS"), 0);

    // No item: done at once, nothing asked.
    host->ClearRequests();
    results.clear();
    // The return value and the answer differ here: false says there was no item, while the
    // callback gets true so that the caller can carry on.
    EXPECT_FALSE(KuzoSDK::AdNgsShow("n_jump", Record()));
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_TRUE(RequestCodes(*host).empty());
}

TEST_F(KZOPSItemTest, RemovedAdsSilenceInterstitialsAndBannersButNotVideos) {
    user->Int("USER_I_STATUS_REMOVEADS") = 1;
    // With a fill on offer, the missing requests can only come from the remove-ads status. An
    // interstitial then behaves as if the node had no item.
    host->Answer(Code::kHasNAd, "true");
    EXPECT_FALSE(KuzoSDK::AdNgsShow("n_afterWin", Record()));
    EXPECT_EQ(results, (std::vector<bool>{true}));
    KuzoSDK::AdBannerShow("b_bottom", true);
    EXPECT_TRUE(RequestCodes(*host).empty());
    EXPECT_TRUE(TakeReports().empty());
    host->Answer(Code::kHasVideoAd, "true");
    KuzoSDK::AdVideoShow("v_getWand", Record());
    app.StepFrames(1);
    EXPECT_EQ(RequestCodes(*host), (std::vector<int32_t>{Code::kHasVideoAd, Code::kAdVideoShow}));
}

TEST_F(KZOPSItemTest, TheSplashAndTheResumeAdAskWithoutAFillTest) {
    // The fill answer is false on purpose: had the splash asked for it, no request to show would
    // have followed.
    host->Answer(Code::kHasNAd, "false");
    host->CallbackOn(Code::kAdSplashShow, Code::kAdSplashShow, "show");
    // The same text is given for every online key, so that Init finds the configuration with the
    // splash node.
    host->AnswerWith(Code::kOnlineConfig, [](const std::string&) { return std::string(kConfig); });
    Kuzo::BindStrategyHooks();
    KuzoSDK::Init("", "");
    EXPECT_EQ(host->Messages(Code::kAdSplashShow), (std::vector<std::string>{"nd_splash"}));
    EXPECT_EQ(host->Count(Code::kHasNAd), 0);
    app.StepFrames(1);
    EXPECT_EQ(user->Int("USER_I_TIMES_NGS"), 1);
    EXPECT_TRUE(app.Logs().Contains("开屏 - 开始展示"));

    host->ScheduleCallback(Code::kResumeAd, "");
    // Two frames deliver the host's callback but end before the 0.2 s delay, so the count is still
    // the one from Init. The wait of 0.25 s then carries it past the delay.
    app.StepFrames(2);
    EXPECT_EQ(host->Count(Code::kAdSplashShow), 1);  // 0.2 s later
    Wait(0.25);
    EXPECT_EQ(host->Messages(Code::kAdSplashShow), (std::vector<std::string>{"nd_splash", "nd_resume"}));
    EXPECT_EQ(host->Count(Code::kHasNAd), 0);
}

TEST_F(KZOPSItemTest, AVideoNeverLoadedIsAskedNineTimesOverEightSecondsThenAnswersNoAds) {
    host->Answer(Code::kHasVideoAd, "false");
    KuzoSDK::AdVideoShow("v_getWand", Record());
    EXPECT_TRUE(Masked());
    app.StepFrames(1);
    EXPECT_EQ(host->Count(Code::kHasVideoAd), 1);
    // The first check comes in the first frame and one follows each second. After 7.9 s the checks
    // at 0 to 7 s make 8; the further 0.2 s passes the 8 s mark, where the ninth is made and the
    // video given up.
    Wait(7.9);
    EXPECT_EQ(host->Count(Code::kHasVideoAd), 8);
    EXPECT_TRUE(results.empty());
    Wait(0.2);
    EXPECT_EQ(host->Count(Code::kHasVideoAd), 9);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(Masked());
    // Three more seconds would hold three more checks if the timer were still running.
    Wait(3);
    EXPECT_EQ(host->Count(Code::kHasVideoAd), 9);
    EXPECT_EQ(host->Count(Code::kAdVideoShow), 0);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(KZOPSItemTest, AVideoLoadedAfterThreeSecondsIsShownAndRewardsOnceAtSuccess) {
    // Three refusals put the fourth check, the one that succeeds, at about three seconds. The
    // limit of 240 frames below leaves room for it.
    host->AnswerSequence(Code::kHasVideoAd, {"false", "false", "false", "true"});
    host->CallbackOn(Code::kAdVideoShow, Code::kAdVideoShow, "show", 10);
    host->CallbackOn(Code::kAdVideoShow, Code::kAdVideoShow, "click", 20);
    host->CallbackOn(Code::kAdVideoShow, Code::kAdVideoShow, "success", 30);
    host->CallbackOn(Code::kAdVideoShow, Code::kAdVideoShow, "success", 40);  // a repeat rewards nothing
    KuzoSDK::AdVideoShow("v_getWand", Record());
    ASSERT_TRUE(app.StepUntil([&] { return host->Count(Code::kAdVideoShow) == 1; }, 4 * 60));
    EXPECT_EQ(host->Count(Code::kHasVideoAd), 4);
    EXPECT_EQ(host->Messages(Code::kAdVideoShow), (std::vector<std::string>{"v_getWand"}));
    EXPECT_TRUE(Masked());
    // Twelve frames lie between the show at 10 and the click at 20. Unlike an interstitial, a
    // video that is merely shown gives no answer yet, because the reward depends on success.
    app.StepFrames(12);
    EXPECT_FALSE(Masked());  // every answer hides the mask
    EXPECT_TRUE(results.empty());
    // Brings the total to 52 frames, past both successes at 30 and 40, so a second reward would
    // show up in the results, the counters and the reports.
    app.StepFrames(40);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(user->Int("USER_I_TIMES_VIDEO"), 1);
    EXPECT_EQ(user->Int("today_videoTimes"), 1);
    EXPECT_EQ(user->Int("USER_I_TIMES_CLICK_VIDEO"), 1);
    EXPECT_EQ(user->m_List_VideoTimes().size(), 1u);
    EXPECT_EQ(Group("gV")->times, 1);
    EXPECT_EQ(TakeReports(),
              (std::vector<std::string>{"show vid video v_getWand", "click vid video v_getWand",
                                        "success vid video v_getWand"}));

    // A cancelled video answers fail; the detailed form says so too.
    host->Answer(Code::kHasVideoAd, "true");
    host->ClearRequests();
    std::vector<KZResultAdType> detailed;
    // The declared type selects the overload with detailed answers; a bool callback from Record
    // would select the other one.
    Kuzo::DelegateActionAd onResult = [&](KZResultAdType type) { detailed.push_back(type); };
    host->AnswerWith(Code::kAdVideoShow, [this](const std::string&) {
        host->ScheduleCallback(Code::kAdVideoShow, "cancel");
        return std::string();
    });
    KuzoSDK::AdVideoShow("v_getWand", onResult);
    app.StepFrames(8);
    EXPECT_EQ(detailed, (std::vector<KZResultAdType>{KZResultAdType::fail}));
    // A node without an item answers fail for a video, at once and without a frame, whereas an
    // interstitial answers true. No video was watched, so nothing may be rewarded.
    KuzoSDK::AdVideoShow("n_jump", onResult);
    EXPECT_EQ(detailed.back(), KZResultAdType::fail);
}

TEST_F(KZOPSItemTest, AVideoWhoseHostNeverAnswersIsGivenUpAfterTheMaskTimeOut) {
    // The video is ready but no callback is scripted for its show, so only the time-out can end
    // the wait.
    host->Answer(Code::kHasVideoAd, "true");
    KuzoSDK::AdVideoShow("v_getWand", Record());
    app.StepFrames(2);
    EXPECT_EQ(host->Count(Code::kAdVideoShow), 1);
    // Stops one second short of the limit, with the mask still up; the next 1.1 s goes just past
    // it. The request was made a few frames earlier, and the margins absorb that.
    Wait(KuzoSDK::kMaskTimeout - 1);
    EXPECT_TRUE(Masked());
    EXPECT_TRUE(results.empty());
    Wait(1.1);
    EXPECT_FALSE(Masked());
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // A late answer finds no listener and rewards nothing.
    host->ScheduleCallback(Code::kAdVideoShow, "success");
    app.StepFrames(2);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(user->Int("USER_I_TIMES_VIDEO"), 0);
}

TEST_F(KZOPSItemTest, TheBannerShowsWithItsSideAndReportsTheFirstShowOnly) {
    // Click passes no arguments, and the banner needs to know its side, so it fails before asking
    // the host.
    EXPECT_EQ(Click("b_bottom"), (std::vector<KZResultAdType>{KZResultAdType::fail}));
    EXPECT_TRUE(app.Logs().Contains("Banner - 调用失败"));
    EXPECT_TRUE(RequestCodes(*host).empty());
    // Discards the reports of the failed click, so that the list checked below belongs to the
    // facade call alone.
    TakeReports();

    host->CallbackOn(Code::kAdBanner, Code::kAdBanner, "show");
    KuzoSDK::AdBannerShow("b_bottom", true);
    EXPECT_EQ(host->Messages(Code::kAdBanner),
              (std::vector<std::string>{R"({"isShow":"True","isBottom":"True"})"}));
    // The count is 1 after two clicks: the failed one did not count as an action, and the good one
    // counted as soon as the request was made.
    EXPECT_EQ(Group("gB")->times, 1);
    app.StepFrames(2);
    // The success line follows the host's "show" and carries fixed names in place of the item and
    // the node. The listener is gone afterwards, so a refreshed banner adds no further line.
    EXPECT_EQ(TakeReports(),
              (std::vector<std::string>{"show ban banner b_bottom", "click ban banner b_bottom",
                                        "success ad_banner banner banner"}));
    EXPECT_EQ(Kuzo::KZUCallback::Instance().ListenerCount(Code::kAdBanner), 0);

    host->ClearRequests();
    // Hiding takes no node and looks up no item; each call sends one request holding only the
    // flag.
    KuzoSDK::AdBannerHide();
    KuzoSDK::AdNativeHide();
    EXPECT_EQ(Transcript(*host),
              (std::vector<std::string>{R"(1280 {"isShow":"False"})", R"(1288 {"isShow":"False"})"}));
    EXPECT_TRUE(app.Logs().Contains("Banner - 关闭"));
    EXPECT_TRUE(app.Logs().Contains("Native - 关闭"));
}

TEST_F(KZOPSItemTest, TheNativeAdNeedsAFillAndExactlyFourNumbers) {
    host->Answer(Code::kHasNativeAd, "false");
    KuzoSDK::AdNativeShow("nd_pause", 300, 250, 10, 20);
    EXPECT_TRUE(app.Logs().Contains("Native - 没填充"));
    EXPECT_EQ(RequestCodes(*host), (std::vector<int32_t>{Code::kHasNativeAd}));

    host->Answer(Code::kHasNativeAd, "true");
    host->ClearRequests();
    // The four numbers are passed on as width, height, x and y in that order, and the host gets
    // them as text.
    KuzoSDK::AdNativeShow("nd_pause", 300, 250, 10, 20);
    EXPECT_EQ(host->Messages(Code::kAdNative),
              (std::vector<std::string>{
                  R"({"isShow":"True","node":"nd_pause","width":"300","height":"250","x":"10","y":"20"})"}));
    // The fill is still there, so the failure comes from the missing fourth number. The values are
    // written as int32_t because std::any keeps the exact type it is given.
    EXPECT_EQ(Click("nd_pause", {int32_t{1}, int32_t{2}, int32_t{3}}),
              (std::vector<KZResultAdType>{KZResultAdType::fail}));
    EXPECT_TRUE(app.Logs().Contains("Native - 失败"));
    EXPECT_EQ(host->Count(Code::kAdNative), 1);
}

TEST_F(KZOPSItemTest, AListItemRunsItsFirstQualifyingEntryAtItsOwnNode) {
    user->Int("USER_I_TIMES_IAP") = 0;  // "rich" does not qualify; "missing" names no row
    EXPECT_EQ(Click("n_list"), (std::vector<KZResultAdType>{KZResultAdType::success}));
    // The list is reported as shown, but click and success carry the ID of the entry that ran,
    // with the node of the list. The list's own group therefore counts no action.
    EXPECT_EQ(TakeReports(),
              (std::vector<std::string>{"show list proList n_list", "click plain opsEvent n_list",
                                        "success plain opsEvent n_list"}));
    EXPECT_EQ(Group("gL")->times, 0);
    answers.clear();

    // The only entry does not qualify, so the click is reported under the list's own ID and the
    // caller gets no answer.
    EXPECT_TRUE(Click("n_emptyList").empty());
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"show emptyList proList n_emptyList",
                                                       "click emptyList proList n_emptyList"}));
}

// The answers are never cleared here, so the sizes are running totals: 1, 2, and again 2 when the
// third click is refused. The node still yields the item after its two actions, and it is the
// click that stops at TIMES_ACTION.
TEST_F(KZOPSItemTest, AnItemClosedByActionRefusesTheClickAfterItsActions) {
    EXPECT_EQ(Click("n_closed").size(), 1u);
    EXPECT_EQ(Click("n_closed").size(), 2u);
    EXPECT_EQ(Group("gC")->times, 2);
    app.Logs().Clear();
    EXPECT_EQ(Click("n_closed").size(), 2u);  // no answer
    EXPECT_TRUE(
        app.Logs().Contains("Click ID = closed，当前 TIMES_ACTION = 2，IS_CLOSE_BY_ACTION为NO，执行失败 ~ "));
    EXPECT_EQ(Group("gC")->times, 2);
}

TEST_F(KZOPSItemTest, RatingPushPermissionAndPromotionAnswerAtOnce) {
    struct Case {
        const char* node;
        int32_t request;     // 0: none
        const char* answer;  // of the request
        std::vector<KZResultAdType> expected;
    };
    const std::vector<Case> cases = {
        {"n_rate", Code::kRate, "true", {KZResultAdType::success}},
        {"n_rate", Code::kRate, "no", {KZResultAdType::fail}},
        {"n_rateIn", Code::kRateInGame, "true", {KZResultAdType::success}},
        {"n_push", 0, "", {KZResultAdType::success}},  // no prompt off iOS
        {"n_promo", Code::kOpenUrl, "", {KZResultAdType::success}},
        {"n_promoBare", 0, "", {}},  // nothing to open, no answer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + c.answer);
        host->ClearRequests();
        // Click returns everything gathered so far, so without this each case would also see the
        // answers of the ones before it.
        answers.clear();
        if (c.request) host->Answer(c.request, c.answer);
        EXPECT_EQ(Click(c.node), c.expected);
        // A case without a request is checked against the URL request instead, which must then not
        // have been sent.
        EXPECT_EQ(host->Count(c.request ? c.request : Code::kOpenUrl), c.request ? 1 : 0);
        if (c.request == Code::kOpenUrl) {
            EXPECT_EQ(host->Messages(Code::kOpenUrl), (std::vector<std::string>{"https://example.org/more"}));
        }
    }
    // The promotion without an address was shown and counts as such, but its click did nothing and
    // leaves the action count at zero.
    EXPECT_EQ(Kuzo::KZOPersona::Instance().GetCalculationModel("n_promoBare").showTimes, 1);
    EXPECT_EQ(Group("gPB")->times, 0);
    // The log is not cleared between cases, so the line left by the "no" answer to the rating can
    // still be found here.
    EXPECT_TRUE(app.Logs().Contains(" 应用商店评价 isSuccess = False"));
}
