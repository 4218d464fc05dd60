// The soak's random player (tests/desktop/soak_player.h) over a number of deals: its deals and moves per
// second, with every check of the soak made after every action.
#include <benchmark/benchmark.h>

#include "tests/desktop/soak_player.h"

namespace {

class BenchSoak : public soak::SoakPlayer {
public:
    void TestBody() override {}
    void Begin() { SetUp(); }
    void End() { TearDown(); }
};

void SoakDeals(benchmark::State& state) {
    const int deals = static_cast<int>(state.range(0));
    int64_t played = 0, moves = 0;
    double seconds = 0;
    for (auto _ : state) {
        BenchSoak player;
        player.Begin();
        const auto stats = player.Play(deals, 20);
        player.End();
        if (::testing::Test::HasFailure() || stats.deals != deals) {
            state.SkipWithError("the soak found a fault");
            return;
        }
        played += stats.deals;
        moves += stats.moves;
        seconds += stats.seconds;
    }
    // Rates over the playing time (the launch before the first deal is included).
    state.counters["deals/s"] = static_cast<double>(played) / seconds;
    state.counters["moves/s"] = static_cast<double>(moves) / seconds;
}
BENCHMARK(SoakDeals)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
