// The card table after the real launch at 720x1280: one card dragged over a dealt table (a frame of input,
// the card's step and the redraw of what it touched), an unchanged table, and building and dealing a table
// to its first drawn frame. Arg 0 is the headless software renderer, 1 a window (skipped without a display).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "bench/launched_table.h"
#include "engine/render/render_system.h"

namespace {

using testing_support::CardTable;
using testing_support::TestApp;

struct LaunchedTable : bench_support::LaunchedTable {
    explicit LaunchedTable(bool windowed) : bench_support::LaunchedTable(windowed) {
        if (!table) return;
        table->DealStandard();
        app->StepFrames(3);
    }
    const engine::RenderSystem::Stats& Stats() {
        return app->App().Service<engine::RenderSystem>().GetStats();
    }
};

// The table for the benchmark's renderer; null, with the benchmark skipped, when it cannot be had.
std::unique_ptr<LaunchedTable> TableFor(benchmark::State& state) {
    if (state.range(0) == 1 && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display for a window");
        return nullptr;
    }
    auto t = std::make_unique<LaunchedTable>(state.range(0) == 1);
    if (t->table) return t;
    state.SkipWithError("the table did not load");
    return nullptr;
}

// The 9 of Spades held and moved a few pixels every frame along a circle over the table.
void FrameOneCardDragged(benchmark::State& state) {
    auto table = TableFor(state);
    if (!table) return;
    auto& t = *table;
    auto card = t.table->CardOf(9);
    const auto start = t.table->ScreenOf(card->position());
    t.app->PointerDown(start);
    t.app->StepFrames(1);
    const auto drawnBefore = t.Stats().framesDrawn;
    int64_t pixels = 0, frames = 0;
    for (auto _ : state) {
        const double a = frames * 0.07;
        t.app->PointerMove({static_cast<float>(start.x + 150 * std::sin(a)),
                            static_cast<float>(start.y - 300 + 300 * std::cos(a))});
        t.app->StepFrames(1);
        pixels += t.Stats().pixelsRedrawn;
        ++frames;
    }
    state.counters["drawn"] =
        static_cast<double>(t.Stats().framesDrawn - drawnBefore) / std::max<int64_t>(frames, 1);
    state.counters["pixels"] = static_cast<double>(pixels) / std::max<int64_t>(frames, 1);
    state.counters["dragging"] = card->state() == solitaire::Card::ECardState::operate;
}
BENCHMARK(FrameOneCardDragged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Nothing moves: the frame composes nothing.
void FrameUnchangedTable(benchmark::State& state) {
    auto table = TableFor(state);
    if (!table) return;
    auto& t = *table;
    t.app->StepFrames(10);
    const auto before = t.Stats();
    for (auto _ : state)
        t.app->StepFrames(1);
    state.counters["composed"] = static_cast<double>(t.Stats().framesComposed - before.framesComposed);
    state.counters["drawn"] = static_cast<double>(t.Stats().framesDrawn - before.framesDrawn);
}
BENCHMARK(FrameUnchangedTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A table made anew on the launched game (templates already loaded): desk, 13 piles, 52 cards and 13 tip
// cards to the first frame that draws the dealt table.
void DealTableToFirstFrame(benchmark::State& state) {
    auto table = TableFor(state);
    if (!table) return;
    auto& t = *table;
    t.table->ZDestroy();
    t.table.reset();
    t.app->StepFrames(2);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const auto drawn = t.Stats().framesDrawn;
        auto fresh = CardTable::Build(*t.app);
        if (!fresh) {
            state.SkipWithError("the table did not load");
            break;
        }
        fresh->DealStandard();
        t.app->StepUntil([&] { return t.Stats().framesDrawn > drawn; }, 10);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        fresh->ZDestroy();
        t.app->StepFrames(2);
    }
}
BENCHMARK(DealTableToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
