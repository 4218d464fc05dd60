// The node query at the points the game asks at every deal and pop-up: a node whose list holds 20 items with
// three conditions each (and a row condition and limit), against one whose list holds a single item, with and
// without a closing time on each item; with the SDK's log switch off, and on as the desktop host answers it
// (the engine's filter then drops the lines). Arguments: items, windows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/host/host_bridge.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_time.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/operations/kzop_strategy.h"
#include "sdk/operations/kzops_node.h"

namespace {

class LogSwitchHost : public engine::HostBridge {
public:
    std::string Invoke(int32_t code, const std::string&) override {
        return code == Kuzo::KZCode::kGameDebug ? "true" : "";
    }
};

// Each item has three conditions; with windows, each also closes at 23:00 (a time computed at every query).
std::string Configuration(int candidates, bool windows) {
    std::string items, strategy;
    for (int i = 0; i < candidates; ++i) {
        std::string id = "item" + std::to_string(i);
        items += std::string(i ? "," : "") + R"({"ID":")" + id + R"(","ACTION":"opsEvent","GROUP":"g)" +
                 std::to_string(i) + R"(","CONDITION":"{playTimes>=1},{dayN<100},{platform=android|ios}")" +
                 (windows ? R"(,"OPS_CLOSE_TIME":"DAY_23"})" : "}");
        strategy += std::string(i ? "," : "") + "{" + id + "=" + std::to_string(1 + i % 5) + "}";
    }
    return R"({"OPSNODE":[{"NODE":"pop_lvStart","CONDITION":"{playTimes>=3}","CALCULATION":"{hitGapTimes=1}",
                 "STRATEGY":")" +
           strategy + R"(,{jump=2}"}],"OPSITEMLIST":[)" + items + "]}";
}

void Query(benchmark::State& state, std::shared_ptr<engine::HostBridge> host) {
    Kuzo::KuzoSDK::Reset();
    engine::HostBridge::SetCurrent(host);
    auto user = std::make_shared<Kuzo::KZOPSMemoryUserData>();
    user->Int("USER_I_TIMES_PLAY") = 10;
    user->Int("m_Int_DayN") = 4;
    user->Text("USER_S_PLATFORM") = "android";
    Kuzo::KZOPSUserData::SetCurrent(user);
    auto& time = Kuzo::KZUTime::Instance();
    time.m_LocalTime = time.GetTimestampToLong() / 86400 * 86400 + 10 * 3600;  // 10:00 today
    time.m_ElapsedRealtime = time.GetSystemTime();
    Kuzo::KZUtil::Instance().Seed(3);
    if (!Kuzo::KZOPStrategy::Instance().Load(
            Configuration(static_cast<int>(state.range(0)), state.range(1) != 0), "bench"))
        state.SkipWithError("configuration not read");
    int offered = 0;
    for (auto _ : state) {
        auto item = Kuzo::KZOPSNode().GetOPSItem("pop_lvStart", -1);
        offered += item != nullptr;
        benchmark::DoNotOptimize(item);
    }
    state.counters["offered"] = benchmark::Counter(offered, benchmark::Counter::kAvgIterations);
    Kuzo::KuzoSDK::Reset();
    engine::HostBridge::SetCurrent(nullptr);
}

void GetOPSItemLogOff(benchmark::State& state) {
    Query(state, std::make_shared<engine::NullHost>());
}
BENCHMARK(GetOPSItemLogOff)->ArgsProduct({{1, 20}, {0, 1}})->Unit(benchmark::kMicrosecond);

void GetOPSItemLogSwitchOn(benchmark::State& state) {
    Query(state, std::make_shared<LogSwitchHost>());
}
BENCHMARK(GetOPSItemLogSwitchOn)->Args({20, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
