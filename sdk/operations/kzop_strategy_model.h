// KZOPStrategyModel: the strategy configuration as read from its JSON text. Every table is a list of flat
// rows; every column is a text except PUSHLIST.ID. An absent table or column reads as empty, unknown keys
// (a row's "comment", say) are ignored, and a cell of the wrong type stays empty with a warning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Kuzo {

// An automatic analytics post.
struct KZOAdjustModel {
    std::string PLATFORM;   // "adjust" or "firebase"
    std::string CONDITION;  // condition list
    std::string TOKEN;      // event token or name sent
    std::string ONCE;       // "YES": at most once per install
    std::string TYPE;       // "user": tested against the portrait; "event": against the event's properties
    ENGINE_RECORD(PLATFORM, CONDITION, TOKEN, ONCE, TYPE)
};

// A product of the purchase catalogue.
struct KZOIapModel {
    std::string TYPE;   // "inApp" or "inAppUnConsume"
    std::string PRICE;  // as in OPSITEMLIST.PRICE
    std::string ANDROID;
    std::string IOS;
    std::string RESTORE_ITEM;  // what a restore grants
    ENGINE_RECORD(TYPE, PRICE, ANDROID, IOS, RESTORE_ITEM)
};

// An operations item. Flag columns mean yes unless they hold exactly "NO".
struct KZOPSItemModel {
    std::string NODE;  // the node of the last item made from this row
    std::string ID;
    std::string TAG;
    std::string CONDITION;
    std::string ACTION;  // a KZCOPSStyle name
    std::string PRICE;
    std::string INFO;
    std::string ITEM;
    std::string GROUP;  // the activation group; an item without one is never offered
    std::string OPS_OPEN_TIME;
    std::string OPS_CLOSE_TIME;
    std::string OPS_DURATION;
    std::string LOOP_CD;
    std::string IS_LOOP;
    std::string IS_CLOSE_BY_ACTION;
    std::string IS_PROGRESS_AUTO;
    std::string IS_FILTER;
    std::string TIMES_ACTION;
    std::string TIMES_SHOW;

    bool IsLoop() const { return IS_LOOP != "NO"; }
    bool IsCloseByAction() const { return IS_CLOSE_BY_ACTION != "NO"; }
    bool IsProgressAuto() const { return IS_PROGRESS_AUTO != "NO"; }
    bool IsFilter() const { return IS_FILTER != "NO"; }
    // 0 when empty.
    int32_t TimesAction() const;

    ENGINE_RECORD(NODE, ID, TAG, CONDITION, ACTION, PRICE, INFO, ITEM, GROUP, OPS_OPEN_TIME, OPS_CLOSE_TIME,
                  OPS_DURATION, LOOP_CD, IS_LOOP, IS_CLOSE_BY_ACTION, IS_PROGRESS_AUTO, IS_FILTER,
                  TIMES_ACTION, TIMES_SHOW)
};

// A node and its strategy.
struct KZOPSNodeModel {
    std::string NODE;         // node name; "a,b" names several (expanded at load)
    std::string NODE_PARAMS;  // condition-list syntax, each value a list of alternatives "p1|p2"
    std::string CONDITION;
    std::string CALCULATION;  // {maxTimes=n},{cdSeconds=n},{hitGapTimes=n},{initTimes=n},{glPart=node},...
    std::string STRATEGY;     // {itemId=weight},...,{jump=weight}
    ENGINE_RECORD(NODE, NODE_PARAMS, CONDITION, CALCULATION, STRATEGY)
};

// A user-trend rule.
struct KZOPSTendModel {
    std::string ID;
    std::string ONCE;  // "YES": at most once per install
    std::string TYPE;  // only "user" rows act
    std::string CONDITION;
    std::string ACTION;  // {portraitKey=value},...
    ENGINE_RECORD(ID, ONCE, TYPE, CONDITION, ACTION)
};

// A local notification.
struct KZOPSPushModel {
    std::string NODE;
    int32_t ID = 0;
    std::string GROUP;
    std::string LOOP;  // "YES" repeating; "NO" one-shot under the night rule
    std::string INFO;  // {title=...},{text=...}
    std::string INFO_cn;
    std::string INFO_de;
    std::string INFO_it;
    std::string INFO_ru;
    ENGINE_RECORD(NODE, ID, GROUP, LOOP, INFO, INFO_cn, INFO_de, INFO_it, INFO_ru)
};

struct KZOPSVersionModel {
    std::string info;
    std::string gameName;
    ENGINE_RECORD(info, gameName)
};

// Rows are shared: an item row handed to an item is the configuration's own.
struct KZOPStrategyModel {
    std::vector<std::shared_ptr<KZOAdjustModel>> EVENTLIST;
    std::vector<std::shared_ptr<KZOIapModel>> IAPLIST;
    std::vector<std::shared_ptr<KZOPSItemModel>> OPSITEMLIST;
    std::vector<std::shared_ptr<KZOPSNodeModel>> OPSNODE;
    std::vector<std::shared_ptr<KZOPSTendModel>> TENDLIST;
    std::vector<std::shared_ptr<KZOPSPushModel>> PUSHLIST;
    std::vector<std::shared_ptr<KZOPSVersionModel>> VERSION;
    ENGINE_RECORD(EVENTLIST, IAPLIST, OPSITEMLIST, OPSNODE, TENDLIST, PUSHLIST, VERSION)
};

}  // namespace Kuzo
