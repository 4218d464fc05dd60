/*
 * Fills the facade's hook table with lambdas that forward to the strategy engine. Each lambda
 * looks up its singleton or builds its node only when called, so binding starts nothing by itself.
 * The binding must run before the facade calls a hook that it expects the engine to answer.
 */
#include "sdk/operations/strategy_hooks.h"

#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_condition.h"
#include "sdk/conditions/kzops_tend.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/facade/kzu_iap.h"
#include "sdk/operations/kzop_strategy.h"
#include "sdk/operations/kzops_node.h"

namespace Kuzo {

void BindStrategyHooks() {
    auto& hooks = KZHooks::Get();
    hooks.personaInitData = [] { KZOPersona::Instance().InitData(); };
    hooks.strategyInit = [] { KZOPStrategy::Instance().Init(); };
    hooks.strategyGameName = [] { return KZOPStrategy::Instance().GetGameName(); };
    hooks.strategyIaps = [] { return KZOPStrategy::Instance().GetIaps(); };
    hooks.iapInit = [] { KZUIAP::Instance().Init(); };
    hooks.opsInit = [] { KZOPSNode().SetOPSItemActivate("init"); };
    hooks.eventList = [] {
        // The rows are copied field by field into the facade's own type, so callers never hold the
        // engine's models.
        std::vector<KZHooks::EventListRow> rows;
        for (const auto& row : KZOPStrategy::Instance().GetEventList())
            rows.push_back({row->PLATFORM, row->TOKEN, row->TYPE, row->ONCE, row->CONDITION});
        return rows;
    };
    hooks.analyzingCondition = [](const std::string& condition, const KZHashtable* event) {
        return KZOPSCondition::Instance().AnalyzingCondition(condition, event);
    };
    hooks.tendAction = [] { KZOPSTend::Instance().TendAction(); };
    hooks.iapPrice = [](const std::string& productId) -> std::optional<std::string> {
        auto row = KZOPStrategy::Instance().GetIapModel(productId);
        // A product without a row gives nullopt, which callers can tell from a row's price.
        if (!row) return std::nullopt;
        return row->PRICE;
    };
}

}  // namespace Kuzo
