/*
 * Takes an operations item from being shown, through the click, to its outcome. ActionClick
 * chooses the row to run, checks the action limit, reports the click and calls Act, which branches
 * on the row's ACTION text. Several branches end in host callbacks that may run after the call has
 * returned; their lambdas hold the item through shared_from_this, so an item must be owned by a
 * shared_ptr. Complete reports the success and passes the row to KZOPSLoopType, while ShowTimes
 * sets the node's click mark.
 */
#include "sdk/operations/kzops_item.h"

#include "engine/json/record.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_time.h"
#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_condition.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/facade/kzu_callback.h"
#include "sdk/facade/kzu_iap.h"
#include "sdk/facade/kzu_invoke.h"
#include "sdk/operations/kzc_ops_style.h"
#include "sdk/operations/kzop_strategy.h"
#include "sdk/operations/kzops_loop_type.h"

namespace Kuzo {
namespace {

bool Is(const KZOPSItemModel& row, KZCOPSStyle style) {
    return row.ACTION == NameOf(style);
}

// Lets a caller pass no callback: the branches below answer without testing for one.
void Answer(const DelegateActionAd& callback, KZResultAdType type) {
    if (callback) callback(type);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void Report(const KZHooks::OpsReport& report, const std::string& id, const std::string& style,
            const std::string& node, const std::string& params) {
    if (report) report(id, style, node, params);
}

// Gives -1 when there is no record, which the log can tell from a count of 0. The member pointer
// lets one function serve both showCount and times.
std::string TimesOf(const KZOPSLoopModel* record, int32_t KZOPSLoopModel::*field) {
    return std::to_string(record ? record->*field : -1);
}

KZOPSUserData& User() {
    return KZOPSUserData::Current();
}

}  // namespace

KZOPSItem::KZOPSItem(std::string node, std::shared_ptr<KZOPSItemModel> row, std::string opsNodeParams)
    : m_Node(std::move(node)), m_OpsNodeParams(std::move(opsNodeParams)), m_KZOPSItemModel(std::move(row)) {
    // The row is shared, so this write changes when another item is made from it; reports and ad
    // calls therefore go by m_Node.
    if (m_KZOPSItemModel) m_KZOPSItemModel->NODE = m_Node;
}

void KZOPSItem::ActionShow() {
    if (!m_KZOPSItemModel) return;
    const auto& row = *m_KZOPSItemModel;
    KZOPSLoopModel* record = User().GetEffectiveTime(row.GROUP);
    KZLog::Log_Strategy("Show ID = " + row.ID +
                        "，当前 TIMES_SHOW = " + TimesOf(record, &KZOPSLoopModel::showCount));
    // Raised after the log line, which thus gives the count before this show. IsFirstShow has to
    // be asked before this point.
    if (record) ++record->showCount;
    KZOPersona::Instance().SetShowByNode(m_Node);
    Report(KZHooks::Get().opsShow, row.ID, row.ACTION, m_Node, m_OpsNodeParams);
}

void KZOPSItem::ActionClick(DelegateActionClick callback) {
    DelegateActionAd detailed;
    // An empty callback stays empty; wrapped in the lambda it would look set and be called later.
    // Both fail and noAds reach the caller as false.
    if (callback)
        detailed = [callback = std::move(callback)](KZResultAdType type) {
            callback(type == KZResultAdType::success);
        };
    ActionClick(std::move(detailed));
}

void KZOPSItem::ActionClick(DelegateActionAd callback, std::vector<std::any> args) {
    if (!m_KZOPSItemModel) return;
    // For a proList the listed item's row supplies the limit, the reports and the action. With
    // another style, or when no listed item qualifies, the item's own row is used.
    auto listed = GetKZOPSItem();
    std::shared_ptr<KZOPSItemModel> row = listed ? listed->m_KZOPSItemModel : m_KZOPSItemModel;
    KZOPSLoopModel* record = User().GetEffectiveTime(row->GROUP);
    // With IS_CLOSE_BY_ACTION "NO" and TIMES_ACTION "3", clicks pass while times is 0 to 2 and
    // stop at 3. A missing record or an empty TIMES_ACTION sets no limit.
    if (!row->IsCloseByAction() && record && !row->TIMES_ACTION.empty() &&
        record->times >= row->TimesAction()) {
        KZLog::Log_Strategy("Click ID = " + row->ID + "，当前 TIMES_ACTION = " +
                            std::to_string(record->times) + "，IS_CLOSE_BY_ACTION为NO，执行失败 ~ ");
        return;
    }
    KZLog::Log_Strategy("Click ID = " + row->ID +
                        "，当前 TIMES_ACTION = " + TimesOf(record, &KZOPSLoopModel::times));
    Report(KZHooks::Get().opsClick, row->ID, row->ACTION, m_Node, m_OpsNodeParams);
    Act(row, callback, args);
}

void KZOPSItem::Act(const std::shared_ptr<KZOPSItemModel>& row, const DelegateActionAd& callback,
                    const std::vector<std::any>& args) {
    // These two styles have no outcome to wait for, so completion and success follow at once.
    if (Is(*row, KZCOPSStyle::opsEvent) || Is(*row, KZCOPSStyle::proContrastive)) {
        ShowTimes();
        Complete(*row);
        Answer(callback, KZResultAdType::success);
    } else if (Is(*row, KZCOPSStyle::rateInGame) || Is(*row, KZCOPSStyle::rateGame)) {
        ShowTimes();
        bool inGame = Is(*row, KZCOPSStyle::rateInGame);
        bool ok = inGame ? KuzoSDK::OPRateInGame() : KuzoSDK::OPRate();
        KZLog::Log_Strategy(std::string(inGame ? " 游戏内评价 isSuccess = " : " 应用商店评价 isSuccess = ") +
                            TrueFalse(ok));
        // The item completes whatever the rating call returned; ok decides only the answer.
        Complete(*row);
        Answer(callback, ok ? KZResultAdType::success : KZResultAdType::fail);
    } else if (Is(*row, KZCOPSStyle::localPush)) {
        ShowTimes();
        // The lambda keeps the item, the row and the callback until the permission answer comes. A
        // refusal completes the item too, but any text other than "true" answers fail.
        KuzoSDK::PushRequestPermission([self = shared_from_this(), row, callback](const std::string& msg) {
            KZLog::Log_Strategy(" 本地Push权限请求 msg = " + msg);
            self->Complete(*row);
            Answer(callback, msg == "true" ? KZResultAdType::success : KZResultAdType::fail);
        });
    } else if (Is(*row, KZCOPSStyle::selfPromtion)) {
        ShowTimes();
        // Without INFO, or without its "action" entry, there is nothing to open and the item is
        // not completed.
        if (row->INFO.empty()) return;
        KZDic info = KZUtil::Instance().ParseDic(row->INFO);
        const std::string* link = info.Find("action");
        if (!link) return;
        KZLog::Log_Strategy("内推 - 点击 = " + *link);
        KuzoSDK::OPOpenUrl(*link);
        Complete(*row);
        Answer(callback, KZResultAdType::success);
    } else if (Is(*row, KZCOPSStyle::banner)) {
        // Banner needs the row only during the call. Video and Purchase take the shared pointer,
        // because their callbacks use the row later.
        Banner(*row, callback, args);
    } else if (Is(*row, KZCOPSStyle::native)) {
        Native(callback, args);
    } else if (Is(*row, KZCOPSStyle::ngs)) {
        Ngs(callback);
    } else if (Is(*row, KZCOPSStyle::video)) {
        Video(row, callback);
    } else if (Is(*row, KZCOPSStyle::inApp) || Is(*row, KZCOPSStyle::inAppUnConsume)) {
        Purchase(row, callback);
    }
    // Any other style (a "proList" whose list found nothing) does nothing more.
}

// The row is a parameter because a click on a proList completes the listed row, not the one the
// item holds.
void KZOPSItem::Complete(const KZOPSItemModel& row) {
    Report(KZHooks::Get().opsSuccess, row.ID, row.ACTION, m_Node, m_OpsNodeParams);
    KZOPSLoopType::Instance().Complete(&row);
}

std::optional<KZDic> KZOPSItem::GetItems() const {
    if (!m_KZOPSItemModel) return std::nullopt;
    return KZUtil::Instance().ParseDic(m_KZOPSItemModel->ITEM);
}

bool KZOPSItem::IsFirstShow() const {
    if (!m_KZOPSItemModel) return false;
    const KZOPSLoopModel* record = User().GetEffectiveTime(m_KZOPSItemModel->GROUP);
    // Without a record the answer is false, the same as after a show has been counted.
    return record && record->showCount == 0;
}

std::shared_ptr<KZOPSItem> KZOPSItem::GetKZOPSItem() const {
    if (!m_KZOPSItemModel || !Is(*m_KZOPSItemModel, KZCOPSStyle::proList)) return nullptr;
    // The keys are item IDs, tried in the dictionary's order; the first one with a row whose
    // condition holds wins, and its value is not used.
    for (const auto& [id, value] : KZUtil::Instance().ParseDic(m_KZOPSItemModel->ITEM)) {
        auto row = KZOPStrategy::Instance().GetOPSItemByName(id);
        if (row && KZOPSCondition::Instance().AnalyzingCondition(row->CONDITION))
            return std::make_shared<KZOPSItem>(m_Node, row, m_OpsNodeParams);
    }
    return nullptr;
}

// The native, interstitial and video paths call this only once an ad is at hand, so a lack of ads
// leaves no click mark.
void KZOPSItem::ShowTimes() {
    KZOPersona::Instance().SetClickByNode(m_Node);
}

// --- banner and native

void KZOPSItem::Banner(const KZOPSItemModel& row, const DelegateActionAd& callback,
                       const std::vector<std::any>& args) {
    // The pointer form of any_cast gives null for another type instead of throwing, so an int in
    // place of the bool ends in the failure branch.
    const bool* isBottom = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    if (!isBottom) {
        KZLog::Log_Strategy("Banner - 调用失败");
        Answer(callback, KZResultAdType::fail);
        return;
    }
    KZLog::Log_Strategy(std::string("Banner - 调用 isBottom = ") + TrueFalse(*isBottom));
    ShowTimes();
    KZUInvoke::_AdBannerShow(*isBottom);
    // The listener removes itself at the first message and reports a success only for "show",
    // under the fixed ID "ad_banner" and not the row's.
    KZUCallback::Instance().AddListener(
        KZCode::kAdBanner, [self = shared_from_this()](const std::string& msg) {
            KZUCallback::Instance().RemoveListener(KZCode::kAdBanner);
            if (msg == "show")
                Report(KZHooks::Get().opsSuccess, "ad_banner", "banner", "banner", self->m_OpsNodeParams);
        });
    // Goes to KZOPSLoopType directly, since the success report is left to the listener; calling
    // the item's own Complete would add a second one.
    KZOPSLoopType::Instance().Complete(&row);
    Answer(callback, KZResultAdType::success);
}

void KZOPSItem::Native(const DelegateActionAd& callback, const std::vector<std::any>& args) {
    // Tested before the arguments, so a missing ad answers noAds even when the arguments are
    // unusable.
    if (!KZUInvoke::_HasNativeAd(m_Node)) {
        KZLog::Log_Strategy("Native - 没填充");
        Answer(callback, KZResultAdType::noAds);
        return;
    }
    int32_t rect[4] = {};
    // Exactly four int32_t values are needed, in the order width, height, x, y. The first value of
    // another type, such as a float, stops the loop and leads to fail.
    bool ok = args.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) {
        const int32_t* value = std::any_cast<int32_t>(&args[i]);
        ok = value != nullptr;
        if (ok) rect[i] = *value;
    }
    if (!ok) {
        KZLog::Log_Strategy("Native - 失败");
        Answer(callback, KZResultAdType::fail);
        return;
    }
    KZLog::Log_Strategy("Native - 调用 width = " + std::to_string(rect[0]) +
                        " height = " + std::to_string(rect[1]) + " x = " + std::to_string(rect[2]) +
                        " y = " + std::to_string(rect[3]));
    ShowTimes();
    KZUInvoke::_AdNativeShow(m_Node, rect[0], rect[1], rect[2], rect[3]);
    Answer(callback, KZResultAdType::success);
}

// --- interstitial and splash

void KZOPSItem::Ngs(const DelegateActionAd& callback) {
    auto& registry = KZUCallback::Instance();
    // These two nodes ask for a splash ad without testing for one; for other nodes an interstitial
    // must be ready.
    if (m_Node == "nd_splash" || m_Node == "nd_resume") {
        KZLog::Log_Strategy("开屏 - 调用");
        registry.AddOneListener(KZCode::kAdSplashShow,
                                [self = shared_from_this(), callback](const std::string& msg) {
                                    self->NgsCallback(msg, "开屏", callback);
                                });
        ShowTimes();
        KZUInvoke::_AdSplashShow(m_Node);
    } else if (KZUInvoke::_HasNAd(m_Node)) {
        KZLog::Log_Strategy("插屏 - 调用");
        // Registered before the ad is requested, so that a message sent during the request finds
        // its listener.
        registry.AddOneListener(KZCode::kAdNgsShow,
                                [self = shared_from_this(), callback](const std::string& msg) {
                                    self->NgsCallback(msg, "插屏", callback);
                                });
        ShowTimes();
        KZUInvoke::_AdNgsShow(m_Node);
        // NgsCallback sets this back to false at "success", as does the branch below when no ad is
        // ready.
        User().Bool("m_Bool_IsNGS") = true;
    } else {
        KZLog::Log_Strategy("插屏 展示失败，没填充");
        User().Bool("m_Bool_IsNGS") = false;
        Answer(callback, KZResultAdType::noAds);
    }
}

void KZOPSItem::NgsCallback(const std::string& msg, const std::string& tag,
                            const DelegateActionAd& callback) {
    // The tag decides which listener is removed, so it must contain 开屏 exactly when the listener
    // was registered under kAdSplashShow.
    int32_t code = tag.find("开屏") != std::string::npos ? KZCode::kAdSplashShow : KZCode::kAdNgsShow;
    auto& user = User();
    // The caller gets success when the ad appears, not when it ends. The listener is not removed
    // here because "click" and "success" can still follow.
    if (msg == "show") {
        KZLog::Log_Strategy(tag + " - 开始展示");
        ++user.Int("USER_I_TIMES_NGS");
        user.GetTodayNgsTimes();  // the day's counts start afresh before the first count of a day
        ++user.Int("today_ngsTimes");
        KZOPersona::Instance().SetGapNgs();
        user.m_List_NgsTimes().push_back(KZUTime::Instance().GetLocalTime());
        if (m_KZOPSItemModel) Complete(*m_KZOPSItemModel);
        Answer(callback, KZResultAdType::success);
    } else if (msg == "cancel") {
        KZLog::Log_Strategy(tag + " - 失败");
        KZUCallback::Instance().RemoveListener(code);
    } else if (msg == "click") {
        KZLog::Log_Strategy(tag + " - 点击");
        ++user.Int("USER_I_TIMES_CLICK_NGS");
    } else if (msg == "success") {
        user.Bool("m_Bool_IsNGS") = false;
        KZLog::Log_Strategy(tag + " - 完成");
        KZUCallback::Instance().RemoveListener(code);
    }
}

// --- rewarded video

engine::Routine KZOPSItem::GetVideo(std::function<void(bool ready)> report) {
    for (int check = 1;; ++check) {
        if (KZUInvoke::_HasVideoAd(m_Node)) {
            report(true);
            co_return;
        }
        if (check == kVideoChecks) break;
        co_await engine::WaitSeconds{1.0f};
    }
    report(false);
}

void KZOPSItem::Video(const std::shared_ptr<KZOPSItemModel>& row, const DelegateActionAd& callback) {
    auto facade = KuzoSDK::GetInstance();
    if (!facade) {
        KZLog::Log_Warning(" a rewarded video needs the SDK object to wait on; none is shown");
        Answer(callback, KZResultAdType::noAds);
        return;
    }
    // One answer at most reaches the caller, also when the time-out came first.
    auto done = std::make_shared<bool>(false);
    // The flag is shared by the time-out, the message handler and the polling routine. Whichever
    // finishes first sets it, and the others then leave the caller alone.
    auto finish = [callback, done](KZResultAdType type) {
        if (*done) return;
        *done = true;
        Answer(callback, type);
    };
    // On a time-out the listener is removed before the caller hears fail, so later messages of
    // this video are not handled.
    auto answered = KuzoSDK::MaskUntilAnswer([finish] {
        KZUCallback::Instance().RemoveListener(KZCode::kAdVideoShow);
        finish(KZResultAdType::fail);
    });
    auto self = shared_from_this();
    auto handler = [self, row, finish, answered, done](const std::string& msg) {
        if (*done) return;
        // Called for "show" as well as for the final messages: the wait is for the host to
        // respond, not for the video to end.
        KuzoSDK::AnswerArrived(answered);
        auto& user = User();
        if (msg == "show") {
            KZLog::Log_Strategy("激励视频 - 开始展示");
        } else if (msg == "cancel") {
            KZLog::Log_Strategy("激励视频 - 失败");
            KZUCallback::Instance().RemoveListener(KZCode::kAdVideoShow);
            finish(KZResultAdType::fail);
        } else if (msg == "click") {
            KZLog::Log_Strategy("激励视频 - 点击");
            ++user.Int("USER_I_TIMES_CLICK_VIDEO");
        } else if (msg == "success") {
            // Only this message counts the view, completes the item and answers success. An
            // interstitial, by contrast, already counts at "show".
            KZLog::Log_Strategy("激励视频 - 完成");
            KZUCallback::Instance().RemoveListener(KZCode::kAdVideoShow);
            ++user.Int("USER_I_TIMES_VIDEO");
            user.GetTodayVideoTimes();  // the day's counts start afresh before the first count of a day
            ++user.Int("today_videoTimes");
            KZOPersona::Instance().SetGapVideo();
            user.m_List_VideoTimes().push_back(KZUTime::Instance().GetLocalTime());
            self->Complete(*row);
            finish(KZResultAdType::success);
        }
    };
    facade->StartRoutine(GetVideo([self, handler, finish, answered, done](bool ready) {
                             // The time-out may have answered while the routine was still polling;
                             // without this test a video would start that the caller has been told
                             // failed.
                             if (*done) return;
                             if (!ready) {
                                 KuzoSDK::AnswerArrived(answered);
                                 finish(KZResultAdType::noAds);
                                 return;
                             }
                             // Added only when a video is ready, and before the request, so the
                             // handler is in place for the first message.
                             KZUCallback::Instance().AddListener(KZCode::kAdVideoShow, handler);
                             self->ShowTimes();
                             KZUInvoke::_AdVideoShow(self->m_Node);
                         }),
                         self);
}

// --- purchase

void KZOPSItem::Purchase(const std::shared_ptr<KZOPSItemModel>& row, const DelegateActionAd& callback) {
    // ANTICanPay is asked about the price only when ANTIIsRegistered is true and the user type is
    // not 0; in the other cases the purchase goes on.
    bool allowed = !KuzoSDK::ANTIIsRegistered() || KuzoSDK::ANTIGetUserType() == 0 ||
                   KuzoSDK::ANTICanPay(KZUtil::Instance().ParseFloat(row->PRICE));
    if (!allowed) {
        if (KuzoSDK::HasCallBack()) KuzoSDK::RaiseCallBack(KZCode::kCanNotPay, "canNotPay");
        Answer(callback, KZResultAdType::fail);
        return;
    }
    // ACTION and PRICE together select the product, for example "inAppUnConsume" with "5.99". This
    // comes before the listener and the pending order are set up, so a failure leaves nothing to
    // undo.
    std::string productID = KZOPStrategy::Instance().GetBuyID(row->ACTION, row->PRICE);
    if (productID.empty()) {
        KZLog::Log_Warning("内购失败，商品ID为空 - 检查配置表");
        Answer(callback, KZResultAdType::fail);
        return;
    }
    // Keeps the time-out and the listener from both answering: the first to run sets the flag, and
    // the other then tells the caller nothing.
    auto done = std::make_shared<bool>(false);
    auto answered = KuzoSDK::MaskUntilAnswer([callback, done] {
        // The order stays pending: a purchase the host delivers later completes through 275.
        KZUCallback::Instance().RemoveListener(KZCode::kIapBuy);
        if (!*done) Answer(callback, KZResultAdType::fail);
        *done = true;
    });
    KZUCallback::Instance().AddListener(KZCode::kIapBuy, [self = shared_from_this(), row, callback, productID,
                                                          answered, done](const std::string& msg) {
        if (*done) return;
        *done = true;
        KuzoSDK::AnswerArrived(answered);
        KZUCallback::Instance().RemoveListener(KZCode::kIapBuy);
        // A refusal settles the pending order as well. The removal comes before SaveUserData in
        // the failure branch, so the saved data no longer holds it.
        User().RemoveMissingOrder(productID);
        if (msg == "true") {
            User().m_List_PurchaseSuccessID().push_back(productID);
            // IapDone receives the row as JSON, the same form in which the pending order is
            // stored.
            KZUIAP::Instance().IapDone(engine::json::Write(*row), self->m_OpsNodeParams);
            Answer(callback, KZResultAdType::success);
        } else {
            KZUIAP::SaveUserData();
            Answer(callback, KZResultAdType::fail);
        }
    });
    KZLog::Log_Strategy("开始内购");
    // The pending order is kept before the request, so that an answer given inside it finds it.
    if (User().AddMissingOrder(productID, engine::json::Write(*row))) KZUIAP::SaveUserData();
    KZUInvoke::_IapBuy(productID);
    ShowTimes();
}

}  // namespace Kuzo
