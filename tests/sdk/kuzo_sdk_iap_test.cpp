// Purchases against the scripted host: the remove-ads product by every answer, purchases that cannot start,
// the anti-addiction gate, subscriptions, restores, operations-item purchases with their pending orders and
// the missing-order callback, the mask's time-out, and localised prices.
#include <gtest/gtest.h>

#include "sdk/conditions/kzo_persona.h"
#include "sdk/facade/kuzo_sdk.h"
#include "tests/sdk/ops_fixture.h"

using Kuzo::KuzoSDK;
using Kuzo::KZOPSNode;
using Kuzo::KZResultAdType;
using Kuzo::KZResultIapType;
namespace Code = Kuzo::KZCode;

namespace {

// The offer item and the first purchase row share type inAppUnConsume and price 5.99, so a
// purchase through the facade and one through the item both end at the product removeads.android.
// Changing either price breaks that match and with it the item tests. What a product grants is
// read from its RESTORE_ITEM. The row priced 0 is there for the price test at the end, where the
// table price is a divisor.
constexpr const char* kConfig = R"({
  "OPSNODE":[{"NODE":"n_offer","STRATEGY":"{offer=1}"}],
  "OPSITEMLIST":[{"ID":"offer","ACTION":"inAppUnConsume","PRICE":"5.99","GROUP":"gO",
                  "ITEM":"{removeAdsStatus=1}","TAG":"{SHOW_BUY=offer}"}],
  "IAPLIST":[
    {"TYPE":"inAppUnConsume","PRICE":"5.99","ANDROID":"removeads.android","IOS":"removeads.ios",
     "RESTORE_ITEM":"removeAdsStatus=1"},
    {"TYPE":"subscription","PRICE":"9.99","ANDROID":"sub.gold","IOS":"sub.gold.ios","RESTORE_ITEM":"subStatus=2"},
    {"TYPE":"inApp","PRICE":"0","ANDROID":"free.coins","IOS":"free.coins"}]})";

class PurchaseTest : public OpsFixture {
protected:
    PurchaseTest() { Load(kConfig); }

    // Names the product by price and type alone, so the id the host receives has to come from the
    // matching table row. Each answer is appended to results, which makes a second, unwanted
    // answer visible as an extra entry.
    void BuyRemoveAds() {
        KuzoSDK::IapBuy("", "5.99", "inAppUnConsume",
                        Kuzo::DelegateActionIAP([this](KZResultIapType r) { results.push_back(r); }), true);
    }
    // The offer of node n_offer, shown and run.
    void BuyOffer() {
        // The item may be empty when the node selects nothing. ASSERT_TRUE then leaves only this
        // helper, not the test that called it, so the test goes on and fails at its later
        // expectations.
        auto item = KZOPSNode().GetOPSItem("n_offer");
        ASSERT_TRUE(item);
        item->ActionShow();
        item->ActionClick([this](KZResultAdType type) { offers.push_back(type); });
    }
    // Counts by code and ignores the message. It reads raised, which stays empty until a test
    // subscribes with AddCallBack, so a result of 0 means something only after that.
    int Heard(int32_t code) {
        int n = 0;
        for (const auto& [c, msg] : raised)
            n += c == code;
        return n;
    }

    std::vector<KZResultIapType> results;
    std::vector<KZResultAdType> offers;
    std::vector<std::pair<int32_t, std::string>> raised;
};

}  // namespace

TEST_F(PurchaseTest, TheRemoveAdsPurchaseAnswersByTheHostAndOnlyTrueGrantsAndSaves) {
    struct Case {
        const char* answer;
        KZResultIapType result;
    };
    // The order matters: statistics and the remove-ads status carry over from one case to the
    // next. With "true" anywhere but last, the cases after it would find 1 where they expect 0.
    // "oops" stands for a text that is none of the known answers and must come out as error, not
    // as failed.
    const std::vector<Case> cases = {{"canceled", KZResultIapType::canceled},
                                     {"pending", KZResultIapType::pending},
                                     {"failed", KZResultIapType::failed},
                                     {"oops", KZResultIapType::error},
                                     {"true", KZResultIapType::completed}};
    KuzoSDK::AddCallBack([this](int32_t code, const std::string& msg) { raised.emplace_back(code, msg); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        host->ClearRequests();
        results.clear();
        saves = 0;
        // The request itself returns an empty text and the real answer follows as a callback with
        // a delay of 2. That gap lets the test see the mask up between request and answer; the
        // three frames stepped below are enough to deliver it.
        host->AnswerWith(Code::kIapBuy, [this, &c](const std::string&) {
            host->ScheduleCallback(Code::kIapBuy, c.answer, 2);
            return std::string();
        });
        BuyRemoveAds();
        EXPECT_EQ(host->Messages(Code::kIapBuy), (std::vector<std::string>{"removeads.android"}));
        EXPECT_TRUE(Masked());
        app.StepFrames(3);
        EXPECT_FALSE(Masked());
        EXPECT_EQ(results, (std::vector<KZResultIapType>{c.result}));
        bool bought = c.result == KZResultIapType::completed;
        EXPECT_EQ(user->Int("USER_I_STATUS_REMOVEADS"), bought ? 1 : 0);
        EXPECT_EQ(user->Int("USER_I_TIMES_IAP"), bought ? 1 : 0);
        // Only a completed purchase also tells the host to hide the banner. The four other answers
        // must send no banner request at all.
        EXPECT_EQ(host->Messages(Code::kAdBanner),
                  bought ? std::vector<std::string>{R"({"isShow":"False"})"} : std::vector<std::string>{});
        EXPECT_EQ(saves, bought ? 1 : 0);
        // The listener must be gone after each answer. If one stayed, the next case's answer would
        // reach the old delegate as well and results would hold two entries.
        EXPECT_EQ(Kuzo::KZUCallback::Instance().ListenerCount(Code::kIapBuy), 0);
    }
    // Four of the five attempts brought no money, so sum and maximum both equal the single payment
    // of 5.99.
    EXPECT_FLOAT_EQ(user->Float("USER_F_AMOUNT_IAP"), 5.99f);
    EXPECT_FLOAT_EQ(user->Float("USER_F_MAX_IAP"), 5.99f);
    // The expected value is the float 5.99f widened to double, about 5.9899998. The double literal
    // 5.99 would differ by more than this comparison tolerates, because the price passes through a
    // float on its way here.
    EXPECT_DOUBLE_EQ(user->Double("current_ltv"), 5.99f);
    EXPECT_EQ(user->Payments(), (std::vector<float>{5.99f}));
    EXPECT_EQ(Heard(Code::kSubscription), 0);
    EXPECT_TRUE(KuzoSDK::UserHasRemoveAds());
    EXPECT_EQ(KuzoSDK::UserTimesIap(), 1);
}

TEST_F(PurchaseTest, APurchaseThatCannotStartAnswersAtOnceWithoutARequest) {
    std::vector<bool> clicks;
    auto click = [&](bool ok) { clicks.push_back(ok); };
    // No frame is stepped before the check, so all three refusals must arrive inside the call
    // itself. The first has an empty price, the second a price without a row, and the third a
    // price of 0, which the table lists only under type inApp.
    KuzoSDK::IapBuy("", "", "inAppUnConsume", Kuzo::DelegateActionClick(click), true);
    KuzoSDK::IapBuy("", "4.99", "inAppUnConsume", Kuzo::DelegateActionClick(click), true);  // no row
    KuzoSDK::IapBuy("", "0", "inAppUnConsume", Kuzo::DelegateActionClick(click), true);
    EXPECT_EQ(clicks, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(app.Logs().Contains("内购失败 === price = , type = inAppUnConsume"));
    EXPECT_TRUE(app.Logs().Contains("内购失败，商品ID为空 - 检查配置表"));

    // The anti-addiction limit refuses: 278 is raised and the purchase fails.
    KuzoSDK::AddCallBack([this](int32_t code, const std::string& msg) { raised.emplace_back(code, msg); });
    // The three answers together make the limit apply: a registered user of type 2 whom the host
    // does not allow to pay.
    host->Answer(Code::kAntiIsRegistered, "true");
    host->Answer(Code::kAntiUserType, "2");
    host->Answer(Code::kAntiCanPay, "false");
    BuyRemoveAds();
    BuyOffer();
    // The same refusal reaches the two callers in their own result types: failed for the facade's
    // purchase, fail for the item's.
    EXPECT_EQ(results, (std::vector<KZResultIapType>{KZResultIapType::failed}));
    EXPECT_EQ(offers, (std::vector<KZResultAdType>{KZResultAdType::fail}));
    // One notice for each of the two attempts. The gate comes before the purchase request, so the
    // host is never asked to buy and no mask is left up.
    EXPECT_EQ(Heard(Code::kCanNotPay), 2);
    EXPECT_EQ(host->Count(Code::kIapBuy), 0);
    EXPECT_FALSE(Masked());
}

TEST_F(PurchaseTest, ASubscriptionRaisesItsCallbackAndTakesItsTierFromTheRow) {
    // Here the host answers each purchase request with "true" by itself. The tier 2 expected below
    // comes from subStatus=2 in the row's RESTORE_ITEM, not from the host's text.
    host->CallbackOn(Code::kIapBuy, Code::kIapBuy, "true");
    KuzoSDK::IapBuy("", "9.99", "subscription", Kuzo::DelegateActionClick([](bool) {}), false);
    app.StepFrames(2);
    EXPECT_EQ(host->Messages(Code::kIapBuy), (std::vector<std::string>{"sub.gold"}));
    EXPECT_EQ(user->Int("USER_I_STATUS_SUB"), 2);
    EXPECT_EQ(user->Int("USER_I_STATUS_REMOVEADS"), 0);

    // The host's own subscription report: a listed product sets its tier, anything else nothing.
    user->Int("USER_I_STATUS_SUB") = 0;
    // The tier was put back to 0 first, so that a wrong write would show. removeads.android is a
    // listed product but not a subscription, and must leave the tier alone just like the empty and
    // the unknown id.
    for (const char* id : {"", "unknown", "removeads.android"})
        host->ScheduleCallback(Code::kSubscription, id);
    app.StepFrames(2);
    EXPECT_EQ(user->Int("USER_I_STATUS_SUB"), 0);
    host->ScheduleCallback(Code::kSubscription, "sub.gold");
    app.StepFrames(2);
    EXPECT_EQ(user->Int("USER_I_STATUS_SUB"), 2);
}

TEST_F(PurchaseTest, TwoRestoresBeforeTheAnswerAreEachAnsweredOnce) {
    std::vector<bool> answers;
    // Each call sends its own request and leaves its own listener, while the host answers only
    // once below. That single answer has to serve both.
    KuzoSDK::IapRestore([&](bool ok) { answers.push_back(ok); });
    KuzoSDK::IapRestore([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(host->Count(Code::kIapRestore), 2);
    // Product ids are separated by a vertical bar. The unknown one is passed over without spoiling
    // the rest, and removeads.android still grants its RESTORE_ITEM.
    host->ScheduleCallback(Code::kIapRestore, "unknown|removeads.android");
    app.StepFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(user->Int("USER_I_STATUS_REMOVEADS"), 1);
    EXPECT_GE(saves, 1);
    EXPECT_EQ(Kuzo::KZUCallback::Instance().ListenerCount(Code::kIapRestore), 0);

    // Nothing owned: still true; a later restore registers afresh.
    KuzoSDK::IapRestore([&](bool ok) { answers.push_back(ok); });
    // Exactly one listener shows both that the earlier pair was dropped and that the new call
    // registered again.
    EXPECT_EQ(Kuzo::KZUCallback::Instance().ListenerCount(Code::kIapRestore), 1);
    host->ScheduleCallback(Code::kIapRestore, "");
    app.StepFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
}

TEST_F(PurchaseTest, AnItemPurchaseKeepsOnePendingOrderAndCompletesOnTrue) {
    BuyOffer();
    BuyOffer();  // before the answer: still one pending order
    EXPECT_EQ(host->Messages(Code::kIapBuy),
              (std::vector<std::string>{"removeads.android", "removeads.android"}));
    ASSERT_TRUE(user->GetMissingOrder("removeads.android"));
    // The pending order is stored under the product id and its text holds the item, so a later
    // delivery that names only the product can still find what to grant.
    EXPECT_NE(user->GetMissingOrder("removeads.android")->find(R"("ID":"offer")"), std::string::npos);
    // Two clicks but one save: the second click finds the order already pending.
    EXPECT_EQ(saves, 1);
    // Empties the reports of the two abandoned clicks, so the list at the end holds the third
    // purchase only.
    TakeReports();

    // One cancel answers both waiting clicks. Being a definite answer it also removes the pending
    // order, unlike the time-out in the next test.
    host->ScheduleCallback(Code::kIapBuy, "canceled");
    app.StepFrames(2);
    EXPECT_EQ(offers, (std::vector<KZResultAdType>{KZResultAdType::fail, KZResultAdType::fail}));
    EXPECT_FALSE(user->GetMissingOrder("removeads.android"));
    EXPECT_EQ(user->Int("USER_I_STATUS_REMOVEADS"), 0);

    offers.clear();
    host->CallbackOn(Code::kIapBuy, Code::kIapBuy, "true");
    BuyOffer();
    app.StepFrames(2);
    EXPECT_EQ(offers, (std::vector<KZResultAdType>{KZResultAdType::success}));
    EXPECT_EQ(user->Int("USER_I_STATUS_REMOVEADS"), 1);
    EXPECT_EQ(user->Int("USER_I_TIMES_IAP"), 1);
    EXPECT_EQ(user->m_List_PurchaseSuccessID(), (std::vector<std::string>{"removeads.android"}));
    EXPECT_FALSE(user->GetMissingOrder("removeads.android"));
    // The two canceled clicks do not count towards the group's times; only the success does.
    EXPECT_EQ(user->GetEffectiveTime("gO")->times, 1);
    // The item's TAG {SHOW_BUY=offer} becomes the tag offer_SHOW_BUY, value first.
    EXPECT_TRUE(Kuzo::KZOPersona::Instance().IsContainsTag("offer_SHOW_BUY"));
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"show offer inAppUnConsume n_offer",
                                                       "click offer inAppUnConsume n_offer",
                                                       "success offer inAppUnConsume n_offer"}));
}

TEST_F(PurchaseTest, AnUnansweredItemPurchaseFailsAfterTheTimeOutAndCompletesOnceAsAMissingOrder) {
    BuyOffer();
    // Stops one second short of the limit, where the mask must still be up, then waits 1.1 seconds
    // more and so ends 0.1 past it.
    Wait(KuzoSDK::kMaskTimeout - 1);
    EXPECT_TRUE(Masked());
    EXPECT_TRUE(offers.empty());
    Wait(1.1);
    EXPECT_FALSE(Masked());
    EXPECT_EQ(offers, (std::vector<KZResultAdType>{KZResultAdType::fail}));
    ASSERT_TRUE(user->GetMissingOrder("removeads.android"));  // kept for the host's later delivery

    // An empty id matches nothing, and sub.gold is a listed product without a pending order.
    // Neither may complete a purchase.
    for (const char* id : {"", "sub.gold"})
        host->ScheduleCallback(Code::kMissingOrder, id);
    app.StepFrames(2);
    EXPECT_EQ(user->Int("USER_I_TIMES_IAP"), 0);
    saves = 0;
    // The same product is delivered twice. The first delivery grants the item and removes the
    // order, so the second finds none and the purchase count stays at 1.
    host->ScheduleCallback(Code::kMissingOrder, "removeads.android");
    host->ScheduleCallback(Code::kMissingOrder, "removeads.android", 3);
    app.StepFrames(5);
    EXPECT_EQ(user->Int("USER_I_TIMES_IAP"), 1);
    EXPECT_EQ(user->Int("USER_I_STATUS_REMOVEADS"), 1);
    EXPECT_FALSE(user->GetMissingOrder("removeads.android"));
    EXPECT_GE(saves, 1);
    // The click was already answered with fail at the time-out. The late completion grants the
    // item without calling that delegate a second time.
    EXPECT_EQ(offers.size(), 1u);
    EXPECT_TRUE(app.Logs().Contains("内购成功 金额 = 5.99"));

    // The facade's own purchase gives up the same way.
    KuzoSDK::IapBuy("", "9.99", "subscription",
                    Kuzo::DelegateActionIAP([this](KZResultIapType r) { results.push_back(r); }), false);
    Wait(KuzoSDK::kMaskTimeout + 0.1);
    EXPECT_EQ(results, (std::vector<KZResultIapType>{KZResultIapType::failed}));
    EXPECT_FALSE(Masked());
}

TEST_F(PurchaseTest, PricesAreLocalisedFromTheHostsTextAndAZeroPriceNeverDivides) {
    // With no price scripted on the host, the table price and the given comparison price are shown
    // as they are, with a dollar sign.
    auto price = KuzoSDK::IapGetPrice("5.99", "inAppUnConsume", 11.99f);
    EXPECT_EQ(price.price, "$5.99");
    EXPECT_EQ(price.parity, "$11.99");
    EXPECT_EQ(host->Messages(Code::kIapGetPrice), (std::vector<std::string>{"removeads.android"}));

    // The letters before the dollar sign are dropped. The comparison price shrinks by the same
    // ratio as the real price: 2.99 / 5.99 × 11.99 × 100 is about 598.499, floored to 598, hence
    // $5.98.
    host->Answer(Code::kIapGetPrice, "US$2.99");
    price = KuzoSDK::IapGetPrice("5.99", "inAppUnConsume", 11.99f);
    EXPECT_EQ(price.price, "$2.99");
    EXPECT_EQ(price.parity, "$5.98");  // floor(2.99 / 5.99 × 11.99 × 100) / 100

    // The table price 0 would be the divisor of that ratio, so the comparison price 3 is kept
    // unscaled and only takes over the host's currency sign.
    host->Answer(Code::kIapGetPrice, "€1.50");
    price = KuzoSDK::IapGetPrice("0", "inApp", 3.0f);
    EXPECT_EQ(price.price, "€1.50");
    EXPECT_EQ(price.parity, "€3");
}
