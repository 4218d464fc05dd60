// Klondike rules and deal solver costs: legal-move generation and apply/undo on a mid-game position (per
// move generated), and the solver's median and 95th-percentile time per seeded random deal, one thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/tools/deal_random.h"
#include "content/tools/klondike_solver.h"
#include "game/rules/klondike_position.h"

namespace {

using solitaire::rules::KlondikeMoveList;
using solitaire::rules::KlondikePosition;

// A deal played 25 moves into its solution: cards on the foundations, runs in the columns, a thinner
// talon.
KlondikePosition MidGame() {
    // Tries the deals of seed 11 in order until one fits, so each run measures the same position.
    // There is no upper limit on the search.
    for (uint64_t i = 0;; ++i) {
        KlondikePosition start;
        std::string error;
        KlondikePosition::FromDeal(content::RandomDeal(11, i), 1, start, error);
        content::KlondikeSolver solver(100000);
        // At least 40 moves in the solution leave 15 or more to play after the 25 applied below.
        if (solver.Solve(start).result != content::ESolveResult::Won || solver.Solution().size() < 40)
            continue;
        for (size_t m = 0; m < 25; ++m)
            start.Apply(solver.Solution()[m]);
        return start;
    }
}

// The position never changes between passes, so each one generates the same moves. Counting them
// as items makes the reported rate one of moves, not of calls.
void MoveGeneration(benchmark::State& state) {
    KlondikePosition pos = MidGame();
    KlondikeMoveList moves;
    int64_t generated = 0;
    for (auto _ : state) {
        pos.GenerateMoves(moves);
        benchmark::DoNotOptimize(moves);
        generated += moves.size();
    }
    state.SetItemsProcessed(generated);
    state.counters["moves"] = moves.size();
}
BENCHMARK(MoveGeneration);

void ApplyUndoEveryMove(benchmark::State& state) {
    // Each move is undone before the next is applied, because the whole list was generated for
    // this one position.
    KlondikePosition pos = MidGame();
    KlondikeMoveList moves;
    pos.GenerateMoves(moves);
    uint64_t hash = 0;
    for (auto _ : state)
        for (const auto& m : moves) {
            pos.Apply(m);
            // Folding the hash into a value used after the loop keeps the compiler from dropping
            // the work.
            hash ^= pos.Hash();
            pos.Undo(m);
        }
    benchmark::DoNotOptimize(hash);
    state.SetItemsProcessed(state.iterations() * moves.size());
}
BENCHMARK(ApplyUndoEveryMove);

// One pass over the same deals every time; the figures are per deal.
void SolveRandomDeals(benchmark::State& state) {
    // The arguments are the draw count and the number of deals, which must be above 0 for the
    // percentiles and shares below.
    int draw = static_cast<int>(state.range(0));
    int deals = static_cast<int>(state.range(1));
    content::KlondikeSolver solver;
    std::vector<double> ms;
    int shares[3] = {0, 0, 0};
    for (auto _ : state) {
        // Cleared on each pass, so the figures describe the last pass only.
        ms.clear();
        shares[0] = shares[1] = shares[2] = 0;
        for (int i = 0; i < deals; ++i) {
            KlondikePosition start;
            std::string error;
            KlondikePosition::FromDeal(content::RandomDeal(1, i), draw, start, error);
            // The clock starts after the deal is built, so only solving is timed. One solver
            // serves all the deals.
            auto t0 = std::chrono::steady_clock::now();
            // The result is used as an index, so the values of ESolveResult must stay within 0 to
            // 2.
            ++shares[static_cast<int>(solver.Solve(start).result)];
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    // With 200 deals the index is 200 * 95 / 100 = 190, the 191st shortest time; the median takes
    // index 100.
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["won_pct"] = 100.0 * shares[static_cast<int>(content::ESolveResult::Won)] / deals;
    state.counters["lost_pct"] = 100.0 * shares[static_cast<int>(content::ESolveResult::Lost)] / deals;
    state.counters["unknown_pct"] = 100.0 * shares[static_cast<int>(content::ESolveResult::Unknown)] / deals;
    state.counters["memory_MiB"] = solver.MemoryBound() / (1024.0 * 1024.0);
}
// One iteration is enough, since a pass already times 200 deals one by one.
BENCHMARK(SolveRandomDeals)->Args({1, 200})->Args({3, 200})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
