/*
 * Schedules and cancels local notifications by sending coded requests to the host. An add waits
 * for the permission answer, then finds the node's row, checks the hour, clears the row's group,
 * picks the texts, and validates and sends the result. The permission check and the permission
 * prompt work alike: a listener is registered under the request's code, the request goes out, and
 * the listener drops its code before it passes the answer on.
 */
#include "sdk/facade/kzo_push.h"

#include "engine/core/log.h"
#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_storage.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_time.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/facade/kzu_callback.h"
#include "sdk/facade/kzu_constants.h"
#include "sdk/operations/kzop_strategy.h"

namespace Kuzo {
namespace {

// The pointer is a function-local static, so it exists at first use whatever the order of static
// initialisation, and SetInstance replaces it through the returned reference.
std::shared_ptr<KZOPush>& Current() {
    static std::shared_ptr<KZOPush> push = std::make_shared<KZOPush>();
    return push;
}

const KZOPStrategy::Table<KZOPSPushModel>& Rows() {
    return KZOPStrategy::Instance().GetPushList();
}

// Relies on the order of the enum: each value from IOS_Main upwards counts as iOS, so another
// platform added after it would too.
bool IsIos() {
    return static_cast<int32_t>(KZUPlatform::m_KZCPlatform) >= static_cast<int32_t>(KZCPlatform::IOS_Main);
}

// The column of the language code; null for a code without one.
const std::string* LanguageColumn(const KZOPSPushModel& row, const std::string& code) {
    if (code == "cn") return &row.INFO_cn;
    if (code == "de") return &row.INFO_de;
    if (code == "it") return &row.INFO_it;
    if (code == "ru") return &row.INFO_ru;
    return nullptr;
}

}  // namespace

KZOPush& KZOPush::Instance() {
    return *Current();
}

void KZOPush::SetInstance(std::shared_ptr<KZOPush> push) {
    // A reference taken from Instance() earlier stays valid only while something else still owns
    // the replaced object.
    Current() = push ? std::move(push) : std::make_shared<KZOPush>();
}

void KZOPush::AddNotific(const std::string& node, int32_t startSeconds, int32_t intervalSeconds) {
    if (node.empty()) {
        KZLog::Log_Push(" 你倒是传啊~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ID为null");
        return;
    }
    KZLog::Log_Push(" 添加通知 NODE = " + node);
    // The node is captured by copy because the answer can arrive after this call has returned.
    // Instance() is looked up at that time, so an instance set in between receives the add.
    PushCheckNotific([node, startSeconds, intervalSeconds](bool allowed) {
        if (!allowed) {
            KZLog::Log_Push(" 发送通知失败 ~ 没有权限~ ");
            return;
        }
        Instance().AddAllowed(node, startSeconds, intervalSeconds);
    });
}

void KZOPush::AddAllowed(const std::string& node, int32_t startSeconds, int32_t intervalSeconds) {
    std::shared_ptr<KZOPSPushModel> row;
    // The first row with the node is the one scheduled; later rows with the same node are not
    // looked at.
    for (const auto& candidate : Rows())
        if (candidate->NODE == node) {
            row = candidate;
            break;
        }
    if (!row) return;
    // The hour tested is the one at which the notification would fire. At 23:00 a start of 28800
    // seconds gives hour 7, which is below 8 and refused; 36000 seconds gives hour 9 and passes.
    if (row->LOOP == "NO") {
        auto& time = KZUTime::Instance();
        int32_t hour = time.GetHourByTimeStamp(time.GetTimestampToLong() + startSeconds);
        if (hour < kMorningHour) {
            KZLog::Log_Push(" 发送通知失败 ~ 夜间模式 ~ 发送时间为 hour = " + std::to_string(hour));
            return;
        }
    }
    // This must come before the new request, because the group includes the row itself and a later
    // cancel would remove what was just added. It also comes before the text checks, so a row
    // without a title still clears its group.
    RemoveGroupNotific(row->GROUP);
    auto texts = GetPushListInfo(*row);
    auto title = texts.find("title");
    if (title == texts.end()) {
        KZLog::Log_Push(" 发送通知失败 ~ title为null ~ ");
        return;
    }
    auto text = texts.find("text");
    if (text == texts.end()) {
        KZLog::Log_Push(" 发送通知失败 ~ text为null ~ ");
        return;
    }
    // LOOP is compared twice: "NO" alone gets the hour check and "YES" alone repeats, so any other
    // value gets neither.
    StartAddNotific(row->ID, title->second, text->second, startSeconds, intervalSeconds, row->LOOP == "YES");
    // Reported as shown also when the host was not asked.
    if (const auto& report = KZHooks::Get().opsShow) report(std::to_string(row->ID), "localPush", node, "");
}

bool KZOPush::StartAddNotific(int32_t noticeId, const std::string& title, const std::string& body,
                              int32_t fireDate, int32_t triggerOffset, bool repeats) {
    // The first check that fails decides the message. An ID of 0 is accepted. A repeating
    // notification needs both times above the limit, so 61 passes and 60 is refused; for a one-off
    // the offset is not checked.
    const char* refusal = nullptr;
    if (noticeId < 0)
        refusal = " 发送通知失败 推送ID不能小于0 ";
    else if (title.empty() || body.empty())
        refusal = " 发送通知失败 参数不允许为空 ";
    else if (fireDate <= 0)
        refusal = " 发送通知失败 通知时间应该大于0 ";
    else if (repeats && (fireDate <= kMinRepeatSeconds || triggerOffset <= kMinRepeatSeconds))
        // A repeat interval of a minute or less would flood the player.
        refusal = " 发送通知失败 循环通知间隔应该大于60s ";
    if (refusal) {
        KZLog::Log_Push(refusal);
        return false;
    }
    KZHashtable table{{"noticeId", std::to_string(noticeId)},
                      {"title", title},
                      {"body", body},
                      {"triggerOffset", std::to_string(triggerOffset)},
                      {"fireDate", std::to_string(fireDate)},
                      {"repeats", std::string(repeats ? "true" : "false")}};
    std::string json = KZUtil::Instance().GetJsonByHashtable(table);
    engine::Log::Info(" 要的json = " + json);
    KuzoSDK::Invoke(KZCode::kPushAdd, json);
    SetNotific(noticeId, true);
    KZLog::Log_Push(" 添加通知成功 noticeId = " + std::to_string(noticeId) + ",title = " + title +
                    ",body = " + body + ",fireDate = " + std::to_string(fireDate) + ",triggerOffset = " +
                    std::to_string(triggerOffset) + ", repeats = " + (repeats ? "True" : "False"));
    return true;
}

// Each notification ID has its own stored integer, so ID 7 uses "_KZ_PUSH_KEY_7" with 1 for added
// and 0 for not added.
void KZOPush::SetNotific(int32_t noticeId, bool isAdd) {
    KZStorage::Instance().SetInt("_KZ_PUSH_KEY_" + std::to_string(noticeId), isAdd ? 1 : 0);
}

void KZOPush::Remove(const KZOPSPushModel& row) {
    KZLog::Log_Push(" GROUP = " + row.GROUP + "，ID = " + std::to_string(row.ID) + "，移除 ~ ~ ~ ");
    KuzoSDK::Invoke(KZCode::kPushCancel, std::to_string(row.ID));
}

void KZOPush::RemoveGroupNotific(const std::string& group) {
    for (const auto& row : Rows()) {
        if (row->GROUP != group) continue;
        // StartAddNotific refuses negative IDs, so there is nothing at the host to cancel for such
        // a row.
        if (row->ID < 0)
            KZLog::Log_Push(" NODE = " + row->NODE + ", 推送ID小于0, 导致不能移除 ");
        else
            Remove(*row);
    }
}

void KZOPush::CancelNotific(const std::string& node) {
    // Unlike an add, this covers every row of the node, and it needs no permission answer.
    for (const auto& row : Rows())
        if (row->NODE == node) Remove(*row);
}

std::map<std::string, std::string> KZOPush::GetPushListInfo(const KZOPSPushModel& row) {
    std::string tag = KuzoSDK::UTGetLanguage();
    const std::string* chosen = &row.INFO;
    size_t dash = tag.find('-');
    // A tag of "de-AT" gives "de" and INFO_de, and "zh-CN" gives "zh", renamed to "cn", and
    // INFO_cn. A tag without a dash, a code without a column and an empty column all stay with
    // INFO.
    if (dash != std::string::npos) {
        std::string code = tag == "en-TH" ? "th" : tag.substr(0, dash);
        if (code == "zh") code = "cn";
        const std::string* column = LanguageColumn(row, code);
        if (column && !column->empty()) chosen = column;
    }
    std::map<std::string, std::string> texts;
    // When a key occurs twice the first value is kept, since emplace does not overwrite.
    for (const auto& [key, value] : KZUtil::Instance().ParseDic(*chosen))
        texts.emplace(key, value);
    return texts;
}

void KZOPush::PushCheckNotific(DelegateActionClick callback) {
    if (KZUtil::IsEditor()) {
        if (callback) callback(true);
        return;
    }
    // Registered before the request, so that an answer given inside Invoke already finds it.
    // Removal comes before the callback, as removing afterwards would also drop a listener that
    // the callback registers. Two checks waiting together share one list, and the first answer
    // serves both.
    KZUCallback::Instance().AddListener(KZCode::kPushCheck, [callback](const std::string& answer) {
        KZUCallback::Instance().RemoveListener(KZCode::kPushCheck);
        if (callback) callback(answer == "true");
    });
    KuzoSDK::Invoke(KZCode::kPushCheck, "");
}

void KZOPush::PushRequestPermission(DelegateActionClick_Str callback) {
    if (!IsIos()) {
        if (callback) callback("true");
        return;
    }
    KZUCallback::Instance().AddListener(KZCode::kPushPermission, [callback](const std::string& answer) {
        KZUCallback::Instance().RemoveListener(KZCode::kPushPermission);
        if (!callback) return;
        // The answer is handed on as it came, so callers must expect "unknown" and other texts
        // besides "true".
        callback(answer);
        if (answer == "true")
            KZLog::Log_Push(" 用户授权 ");
        else if (answer == "unknown")
            KZLog::Log_Push(" ios10以下未知 ");
        else
            KZLog::Log_Push(" 用户拒绝授权 ");
    });
    KuzoSDK::Invoke(KZCode::kPushPermission, "");
}

}  // namespace Kuzo
