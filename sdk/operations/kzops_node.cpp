/*
 * Turns a node name into the operations item to run, or null. GetOPSItem walks the node's rows,
 * StrategyID answers a row with an ID, and AnalyzingStrategy makes the weighted pick, calling
 * KZOPSLoopType::Reset on a group before judging its record. An answer is no value when the node
 * is not found or its condition fails, an empty text when nothing was picked, "jump" to end the
 * search, or an item ID. Init runs on the item that comes out, so a group's first window starts
 * when it is selected or activated.
 */
#include "sdk/operations/kzops_node.h"

#include <algorithm>
#include <cstdlib>

#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_time.h"
#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_condition.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzc_ops_calculation.h"
#include "sdk/operations/kzc_ops_style.h"
#include "sdk/operations/kzop_strategy.h"
#include "sdk/operations/kzops_loop_type.h"
#include "sdk/operations/kzops_node_params.h"

namespace Kuzo {
namespace {

// As an answer it ends the search with no item; as a key of a STRATEGY table it carries the weight
// of picking nothing.
constexpr std::string_view kJump = "jump";

bool IsStyle(const KZOPSItemModel& item, KZCOPSStyle style) {
    return item.ACTION == NameOf(style);
}

std::string Date(int64_t timestamp) {
    return KZUTime::Instance().TimestampToDateString(timestamp);
}

}  // namespace

KZOPSNode::KZOPSNode(std::string opsNodeParams) : m_OpsNodeParams(std::move(opsNodeParams)) {}

bool KZOPSNode::AdsBlocked(const KZOPSItemModel& item, const std::string& id) {
    if (!IsStyle(item, KZCOPSStyle::ngs) && !IsStyle(item, KZCOPSStyle::banner)) return false;
    if (KuzoSDK::UserHasRemoveAds()) {
        KZLog::Log_Strategy(" 用户去广告状态 ID = " + id);
        return true;
    }
    if (KuzoSDK::UserStatusSub()) {
        KZLog::Log_Strategy(" 用户订阅状态 ID = " + id);
        return true;
    }
    return false;
}

std::shared_ptr<KZOPSItem> KZOPSNode::GetOPSItem(const std::string& nodeName, int32_t) {
    m_NodeName = nodeName;
    auto& strategy = KZOPStrategy::Instance();
    const auto& rows = strategy.GetNode();
    if (rows.empty()) {
        KZLog::Log_Warning(" ====================================================== OPSNODE配置表 没找到 ");
        return nullptr;
    }
    bool named = false;
    for (const auto& row : rows) {
        if (row->NODE != nodeName) continue;
        named = true;
        if (!KZOPSNodeParams::Instance().AnalyzingNodeParams(m_OpsNodeParams, row->NODE_PARAMS)) {
            KZLog::Log_Strategy(" NODE_PARAMS 不匹配，NODE = " + nodeName +
                                "，NODE_PARAMS = " + row->NODE_PARAMS);
            continue;
        }
        auto id = GetOPSStrategyID(nodeName, row.get());
        // Without an ID the next row of the same name gets its try. With one, this row decides:
        // "jump", an ID that has no item, or a blocked ad ends the query with null, and no window
        // is started because Init comes last.
        if (!id || id->empty()) continue;
        if (*id == kJump) {
            KZLog::Log_Strategy(" 特殊字段 jump=跳空 ");
            return nullptr;
        }
        auto item = strategy.GetOPSItemByName(*id);
        if (!item) {
            KZLog::Log_Warning(" OPSITEMLIST配置表 找不到 ID = " + *id);
            return nullptr;
        }
        if (AdsBlocked(*item, *id)) return nullptr;
        KZOPSLoopType::Instance().Init(item.get());
        return std::make_shared<KZOPSItem>(nodeName, item, m_OpsNodeParams);
    }
    if (!named)
        KZLog::Log_Warning(
            " ====================================================== OPSNODE配置表找不到节点 = " + nodeName);
    return nullptr;
}

std::vector<std::shared_ptr<KZOPSItem>> KZOPSNode::GetOPSItemList(const std::string& nodeName) {
    std::vector<std::shared_ptr<KZOPSItem>> items;
    auto& strategy = KZOPStrategy::Instance();
    // The numbers have to run from 1 without a gap: with rows for 1, 2 and 4 the search ends at 3.
    // A numbered node that yields no item is left out and the search goes on.
    for (int n = 1;; ++n) {
        std::string name = KZUtil::ConcatKey({nodeName, std::to_string(n)});
        if (!strategy.GetOPSNodeByName(name)) break;
        if (auto item = GetOPSItem(name)) items.push_back(std::move(item));
    }
    return items;
}

void KZOPSNode::SetOPSItemActivate(const std::string& nodeName) {
    auto& strategy = KZOPStrategy::Instance();
    auto row = strategy.GetOPSNodeByName(nodeName);
    if (!row) return;
    KZLog::Log_Strategy(
        " ================================================================== 执行初始化 NODE = " + nodeName);
    // Each entry goes through the selection alone with weight 1, so the filters apply without a
    // draw against the others. Its own weight is dropped, so an item of negative weight, which the
    // normal selection refuses without a record, can get its record here. A "jump" entry comes
    // back empty.
    for (const auto& [key, weight] : KZUtil::Instance().ParseDic(row->STRATEGY)) {
        std::string id = AnalyzingStrategy("{" + key + "=1}");
        if (id.empty()) continue;
        auto item = strategy.GetOPSItemByName(id);
        if (!item) {
            KZLog::Log_Warning(" OPSITEMLIST配置表 找不到 ID = " + id);
            continue;
        }
        if (AdsBlocked(*item, id)) continue;
        KZOPSLoopType::Instance().Init(item.get());
    }
}

std::optional<std::string> KZOPSNode::GetOPSStrategyID(const std::string& nodeName,
                                                       const KZOPSNodeModel* row) {
    std::vector<std::string> chain;
    return StrategyID(nodeName, row, chain);
}

// chain holds the nodes still being worked out, so a name found in it is a loop: A referring to B
// and B back to A gives "jump" at the second A. chain.back() is valid because StrategyID adds its
// node before it follows a reference.
std::optional<std::string> KZOPSNode::Follow(std::string_view kind, const std::string& other,
                                             std::vector<std::string>& chain) {
    if (std::find(chain.begin(), chain.end(), other) != chain.end() || chain.size() >= kMaxReferenceDepth) {
        KZLog::Log_Error(" " + std::string(kind) + " of NODE = " + chain.back() +
                         " leads back to NODE = " + other + " (or too deep), answered jump");
        return std::string(kJump);
    }
    auto row = KZOPStrategy::Instance().GetOPSNodeByName(other);
    return StrategyID(other, row.get(), chain);
}

std::optional<std::string> KZOPSNode::StrategyID(const std::string& nodeName, const KZOPSNodeModel* row,
                                                 std::vector<std::string>& chain) {
    if (!row || nodeName.empty()) {
        KZLog::Log_Strategy_Test(" NODE = " + nodeName + ", 该节点找不到 ~ ");
        return std::nullopt;
    }
    KZLog::Log_Strategy(
        " ================================================================== 获取运营策略 NODE = " +
        nodeName);
    // A failed condition gives no value, which lets GetOPSItem try its next row; a failed
    // calculation gives "jump", which stops it.
    if (!KZOPSCondition::Instance().AnalyzingCondition(row->CONDITION)) return std::nullopt;
    if (!KZOPersona::Instance().AnalyzingCalculation(nodeName, row->CALCULATION)) {
        KZLog::Log_Strategy_Test(" 不符合计算方式 => " + row->CALCULATION + " 设置为跳空 ~ ");
        return std::string(kJump);
    }
    // The node is on the chain while its references are followed.
    chain.push_back(nodeName);
    // Takes the node off on every way out. Otherwise a node named by both glPart and defaultFill
    // would look like a loop the second time.
    struct Leave {
        std::vector<std::string>& chain;
        ~Leave() { chain.pop_back(); }
    } leave{chain};
    KZDic calculation = KZUtil::Instance().ParseDic(row->CALCULATION);
    // glPart goes before the row's own strategy, and a "jump" from it is passed on as an answer.
    // The own strategy runs when the other node exists but picked nothing.
    if (const std::string* other = calculation.Find(NameOf(KZCOPSCalculation::glPart))) {
        auto r = Follow("glPart", *other, chain);
        if (!r) {
            KZLog::Log_Strategy(" 执行glPart计算方式 没有运营项，返回jump ");
            return std::string(kJump);
        }
        if (!r->empty()) {
            KZLog::Log_Strategy(" 执行glPart计算方式 返回ID ========================================== ");
            return r;
        }
    }
    std::string picked = AnalyzingStrategy(row->STRATEGY);
    if (!picked.empty()) {
        KZLog::Log_Strategy("符合所有条件，权重为 = " + row->STRATEGY +
                            "，返回ID ========================================== ");
        return picked;
    }
    // Reached when the own strategy picked nothing, which includes a weighted "jump", as
    // AnalyzingStrategy answers that with an empty text. With defaultFill the row ends in an ID or
    // "jump", so GetOPSItem tries no later row.
    if (const std::string* other = calculation.Find(NameOf(KZCOPSCalculation::defaultFill))) {
        auto r = Follow("defaultFill", *other, chain);
        if (!r || r->empty()) {
            KZLog::Log_Strategy(" 执行defaultFill计算方式 没有运营项，返回jump ");
            return std::string(kJump);
        }
        KZLog::Log_Strategy(" 执行defaultFill计算方式 返回ID ========================================== ");
        return r;
    }
    return std::string();
}

// Sorts the entries into active, removed and the rest, then draws by weight. If one is active the
// rest is left out: with {A=90,B=10} and a running record for B's group alone, the pool is {B=10}.
// An item of negative weight waits for its group: without a record it is removed, with an active
// one it counts by the absolute value.
std::string KZOPSNode::AnalyzingStrategy(std::string_view strategy) {
    if (strategy.empty()) {
        KZLog::Log_Strategy_Test(" STRATEGY配置表为空，中断执行 ");
        return "";
    }
    int64_t now = KZUTime::Instance().GetLocalTime();
    if (now < 1) {
        KZLog::Log_Strategy(" 没网络，中断执行～ ");
        return "";
    }
    auto& util = KZUtil::Instance();
    auto& config = KZOPStrategy::Instance();
    auto& condition = KZOPSCondition::Instance();
    auto& loop = KZOPSLoopType::Instance();
    auto& data = KZOPSUserData::Current();

    // The pointers lead into table, which has to stay unchanged while the candidates are in use.
    struct Candidate {
        const std::string* id;
        const std::string* weight;
        bool removed = false;
    };
    KZDic table = util.ParseDic(strategy);
    const std::string* jumpWeight = nullptr;
    std::vector<Candidate> candidates;
    candidates.reserve(table.Count());
    for (const auto& [id, weight] : table) {
        if (id == kJump)
            jumpWeight = &weight;
        else
            candidates.push_back({&id, &weight});
    }
    KZDic active;
    for (auto& candidate : candidates) {
        const std::string& id = *candidate.id;
        // Entries skipped here or for a missing row or zero weight are not marked removed, so they
        // stay in the fallback pool. An ID without a row can be drawn from it, and the callers
        // then warn.
        if (id.empty() || id.find(kJump) != std::string::npos) continue;
        auto row = config.GetOPSItemByName(id);
        int32_t w = util.ParseInt(*candidate.weight);
        if (!row || w == 0) continue;
        auto remove = [&](const std::string& line) {
            if (!line.empty()) KZLog::Log_Strategy(line);
            candidate.removed = true;
        };
        if (row->GROUP.empty()) {
            remove("ID = " + id + "，没填写GROUP，被移除～～");
            continue;
        }
        if (IsStyle(*row, KZCOPSStyle::ngs) && KuzoSDK::UserHasRemoveAds()) {
            remove("ID = " + id + "，用户购买了移除广告，被移除～～");
            continue;
        }
        if (!condition.AnalyzingCondition(row->CONDITION)) {
            candidate.removed = true;
            KZLog::Log_Strategy_Test("ID = " + id + "，不符合条件，被筛选掉～ ");
            continue;
        }
        // Reset can delete or reschedule the record, so the lookup comes after it. The condition
        // is tested earlier, so an item that fails it does not move its group's window.
        loop.Reset(row.get());
        const KZOPSLoopModel* record = data.GetEffectiveTime(row->GROUP);
        if (!record) {
            int64_t open = loop.GetOPSInitTime(now, row->OPS_OPEN_TIME);
            int64_t close = loop.GetOPSInitTime(now, row->OPS_CLOSE_TIME);
            if (open > 0 && now < open)
                remove("ID = " + id + "，未到打开时间 = " + Date(open) + "，被移除~");
            else if (close > 0 && close < now)
                remove("ID = " + id + "，超出关闭时间 = " + Date(close) + "，被移除~");
            else if (w < 0)
                remove("");
            continue;
        }
        if (!row->TIMES_ACTION.empty() && record->times >= row->TimesAction() && row->IsCloseByAction()) {
            remove("ID = " + id + "，TIMES_ACTION = " + row->TIMES_ACTION +
                   "，当前执行次数 = " + std::to_string(record->times) + "，被移除～～");
            continue;
        }
        // With TIMES_SHOW 3 the counts 0 to 2 pass and 3 is removed. The count belongs to the
        // group, so items sharing a group add to the same one.
        if (!row->TIMES_SHOW.empty() && record->showCount >= util.ParseInt(row->TIMES_SHOW)) {
            remove("ID = " + id + "，TIMES_SHOW = " + row->TIMES_SHOW +
                   "，当前展示次数 = " + std::to_string(record->showCount) + "，被移除～～");
            continue;
        }
        if (now < record->startTime) {
            remove("ID = " + id + " 在CD时间内，结束时间为 = " + Date(record->startTime));
        } else if (id != record->id && row->IsFilter()) {
            candidate.removed = true;
            KZLog::Log_Strategy_Test("ID = " + id + "，相同GROUP不同ID，被移除～");
        } else if (record->progress == 1 || record->progress == 2) {
            // This case comes before the end test, so a manual item stays active past endTime
            // while its progress is 1 or 2.
            KZLog::Log_Strategy("ID = " + id + " 手动模式暂停进入CD时间 = " + Date(record->endTime));
            active.Add(id, std::to_string(std::abs(w)));
        } else if (record->endTime > 0 && record->endTime < now) {
            remove("ID = " + id + " 超出结束时间 = " + Date(record->endTime));
        } else {
            active.Add(id, std::to_string(std::abs(w)));
        }
    }
    bool fromActive = !active.Empty();
    KZDic pool;
    if (fromActive)
        pool = std::move(active);
    else
        for (const auto& candidate : candidates)
            if (!candidate.removed) pool.Add(*candidate.id, *candidate.weight);
    // Joins either pool, so the draw can come out empty even while a group is active.
    if (jumpWeight) pool.Add(std::string(kJump), std::to_string(std::abs(util.ParseInt(*jumpWeight))));
    std::string pick = util.getWeightItem(pool);
    if (pick != kJump) {
        if (fromActive) KZLog::Log_Strategy(" 激活状态进行权重计算 = " + pick);
        return pick;
    }
    KZLog::Log_Strategy(std::string(fromActive ? " 激活状态进行权重计算 = " : " 权重计算 = ") +
                        "jump, 执行跳空");
    return "";
}

}  // namespace Kuzo
