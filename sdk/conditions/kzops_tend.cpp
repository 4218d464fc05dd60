/*
 * Applies the configured user-trend rules in list order: a rule whose condition holds for the user
 * portrait writes its action's key and value pairs back to that portrait. Conditions are tested
 * row by row, after earlier rows have acted.
 */
#include "sdk/conditions/kzops_tend.h"

#include "sdk/base/kz_log.h"
#include "sdk/base/kz_storage.h"
#include "sdk/base/kz_util.h"
#include "sdk/conditions/kzops_condition.h"
#include "sdk/conditions/kzops_user_portrait.h"
#include "sdk/operations/kzop_strategy.h"

namespace Kuzo {

void KZOPSTend::TendAction() {
    auto& storage = KZStorage::Instance();
    for (const auto& row : KZOPStrategy::Instance().GetTendList()) {
        if (row->TYPE != "user") continue;
        bool once = row->ONCE == "YES";
        std::string onceKey = kOnceKeyPrefix + row->ID;
        if (once && storage.GetInt(onceKey, 0) == 1) continue;
        if (!KZOPSCondition::Instance().AnalyzingCondition(row->CONDITION)) continue;
        KZLog::Log_Strategy("触发用户趋势 符合条件 = " + row->CONDITION +
                            "，修改用户属性值 = " + row->ACTION);
        for (const auto& [key, value] : KZUtil::Instance().ParseDic(row->ACTION))
            KZOPSUserPortrait::Instance().SetUserPortrait(key, value);
        // Stored after the action, so a once rule whose condition fails stays open for later
        // events.
        if (once) storage.SetInt(onceKey, 1);
    }
}

}  // namespace Kuzo
