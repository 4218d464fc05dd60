// The win shows after the real launch at 720x1280 with every card on the foundations: one frame of the
// fireworks and of the dash at their busiest (most particles alive), beside an idle frame of the same table.
// The first arg is 0 for the headless software renderer, 1 for a window (skipped without a display); a whole
// show's frame times are measured too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/launched_table.h"
#include "engine/fx/particle_system.h"
#include "engine/render/render_system.h"
#include "game/effects/win_anim_player.h"

namespace {

struct WonTable : bench_support::LaunchedTable {
    std::shared_ptr<solitaire::WinAnimPlayer> player;

    explicit WonTable(bool windowed) : bench_support::LaunchedTable(windowed) {
        if (!table) return;
        table->DealAllCollected();
        player = solitaire::WinAnimPlayer::Make(table->desk);
        // Long enough for every effect object to arrive.
        app->StepFrames(30);
    }
    ~WonTable() override {
        if (player) player->Destroy();
    }
    // Every particle of the shows' effects, wherever their objects hang now.
    int Particles() const {
        int n = 0;
        auto count = [&n](const engine::Ref<engine::GameObject>& go) {
            if (!go) return;
            for (auto& ps : go->GetComponentsInChildren<engine::ParticleSystem>(true))
                n += ps->ParticleCount();
        };
        for (const auto& e : player->dashAnim()->effectList())
            count(e->gameobject());
        for (const auto& [code, e] : player->fireworkAnim()->code2fireworks())
            count(e->gameobject());
        for (const auto& [code, e] : player->fireworkAnim()->code2glow())
            count(e->gameobject());
        return n;
    }
};

std::unique_ptr<WonTable> TableFor(benchmark::State& state) {
    if (state.range(0) == 1 && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display for a window");
        return nullptr;
    }
    auto t = std::make_unique<WonTable>(state.range(0) == 1);
    if (t->player) return t;
    state.SkipWithError("the table did not load");
    return nullptr;
}

// The show played to the frame with the most particles alive (found on a first run), then replayed to just
// before it; the iterations are the frames around that moment.
void FrameOfShow(benchmark::State& state, int kind) {
    auto table = TableFor(state);
    if (!table) return;
    auto& t = *table;
    auto anim = kind == 1 ? std::static_pointer_cast<solitaire::BaseWinAnim>(t.player->fireworkAnim())
                          : std::static_pointer_cast<solitaire::BaseWinAnim>(t.player->dashAnim());
    auto restart = [&] { anim->PlayAnim(t.table->cards, nullptr); };
    restart();
    int busiest = 0, most = 0;
    for (int frame = 0; anim->isPlaying(); ++frame) {
        t.app->StepFrames(1);
        if (int n = t.Particles(); n > most) most = n, busiest = frame;
    }
    t.app->StepFrames(120);
    restart();
    const int window = static_cast<int>(state.max_iterations);
    t.app->StepFrames(std::max(0, busiest - window / 2));
    int64_t alive = 0, pixels = 0;
    auto& render = t.app->App().Service<engine::RenderSystem>();
    for (auto _ : state) {
        t.app->StepFrames(1);
        state.PauseTiming();  // the counting walks every effect: not part of the frame
        alive += t.Particles();
        pixels += render.GetStats().pixelsRedrawn;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["particles"] = static_cast<double>(alive) / frames;
    state.counters["pixels"] = static_cast<double>(pixels) / frames;
    state.counters["busiest"] = most;
    anim->SkipAnim();
}
void FrameOfFireworks(benchmark::State& state) {
    FrameOfShow(state, 1);
}
void FrameOfDash(benchmark::State& state) {
    FrameOfShow(state, 0);
}
BENCHMARK(FrameOfFireworks)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOfDash)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMicrosecond);

// A whole show frame by frame: the slowest frame and the mean, in milliseconds of wall time.
void WholeShow(benchmark::State& state) {
    auto table = TableFor(state);
    if (!table) return;
    auto& t = *table;
    auto anim = state.range(1) == 1
                    ? std::static_pointer_cast<solitaire::BaseWinAnim>(t.player->fireworkAnim())
                    : std::static_pointer_cast<solitaire::BaseWinAnim>(t.player->dashAnim());
    double worst = 0, total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        anim->PlayAnim(t.table->cards, nullptr);
        while (anim->isPlaying()) {
            const auto begin = std::chrono::steady_clock::now();
            t.app->StepFrames(1);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
        t.app->StepFrames(90);
    }
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = total / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(WholeShow)->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})->Iterations(1)->Unit(
    benchmark::kMillisecond);

// The same table with every card at rest on the foundations.
void FrameOfIdleWonTable(benchmark::State& state) {
    auto table = TableFor(state);
    if (!table) return;
    for (auto _ : state)
        table->app->StepFrames(1);
}
BENCHMARK(FrameOfIdleWonTable)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace
