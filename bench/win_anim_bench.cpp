// The win shows after the real launch at 720x1280 with every card on the foundations: one frame of the
// fireworks and of the dash at their busiest (most particles alive), beside an idle frame of the same table.
// Arg 0 is the headless software renderer, 1 a window (skipped without a display).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/fx/particle_system.h"
#include "engine/render/render_system.h"
#include "framework/core/z.h"
#include "framework/core/z_entry.h"
#include "game/effects/win_anim_player.h"
#include "tests/support/card_table.h"

namespace {

using testing_support::CardTable;
using testing_support::TestApp;

struct WonTable {
    std::unique_ptr<TestApp> app;
    std::shared_ptr<CardTable> table;
    std::shared_ptr<solitaire::WinAnimPlayer> player;

    explicit WonTable(bool windowed) {
        Zanvo::Z::Reset();
        testing_support::TestAppOptions options;
        options.windowed = windowed;
        options.logLevel = engine::LogLevel::Warning;
        app = std::make_unique<TestApp>(options);
        if (!testing_support::LaunchGame(*app)) return;
        table = CardTable::Build(*app);
        if (!table) return;
        table->Deal({}, {});
        for (int suit = 0; suit < 4; ++suit) {
            solitaire::CardList pile(table->cards.begin() + suit * 13, table->cards.begin() + suit * 13 + 13);
            for (const auto& card : pile)
                card->Flip(true, false);
            table->collects[static_cast<size_t>(suit)]->AddCards(pile);
            table->collects[static_cast<size_t>(suit)]->Refresh();
        }
        player = solitaire::WinAnimPlayer::Make(table->desk);
        // Long enough for every effect object to arrive.
        app->StepFrames(30);
    }
    ~WonTable() {
        if (player) player->Destroy();
        player.reset();
        if (table) table->ZDestroy();
        table.reset();
        app.reset();
        Zanvo::ZEntry::SetGameSetup({});
        Zanvo::Z::Reset();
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
        alive += t.Particles();
        pixels += render.GetStats().pixelsRedrawn;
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

// The same table with every card at rest on the foundations.
void FrameOfIdleWonTable(benchmark::State& state) {
    auto table = TableFor(state);
    if (!table) return;
    for (auto _ : state)
        table->app->StepFrames(1);
}
BENCHMARK(FrameOfIdleWonTable)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace
