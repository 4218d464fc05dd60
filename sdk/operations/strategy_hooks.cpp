#include "sdk/operations/strategy_hooks.h"

#include "sdk/conditions/kzo_persona.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/operations/kzop_strategy.h"
#include "sdk/operations/kzops_node.h"

namespace Kuzo {

void BindStrategyHooks() {
    auto& hooks = KZHooks::Get();
    hooks.personaInitData = [] { KZOPersona::Instance().InitData(); };
    hooks.strategyInit = [] { KZOPStrategy::Instance().Init(); };
    hooks.strategyGameName = [] { return KZOPStrategy::Instance().GetGameName(); };
    hooks.strategyIaps = [] { return KZOPStrategy::Instance().GetIaps(); };
    hooks.opsInit = [] { KZOPSNode().SetOPSItemActivate("init"); };
}

}  // namespace Kuzo
