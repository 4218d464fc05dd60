// The game controller after the real launch, headless: a random player dealing and playing deals through the
// controller's own moves at the fastest frame stepping (deals and frames per second), and the cost of one
// move's execution with its save into the record against the archive written to the store.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "app/archive/archive.h"
#include "desktop/game_launch.h"
#include "desktop/game_panels.h"
#include "engine/assets/asset_loader.h"
#include "engine/device/device.h"
#include "engine/tween/tween_manager.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "game/cards/card.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"
#include "sdk/facade/kuzo_sdk.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"

namespace {

using solitaire::GamePlayManager;
using State = GamePlayManager::EGameState;

struct LaunchedGame {
    std::unique_ptr<testing_support::TestApp> app;

    LaunchedGame() {
        Zanvo::Z::Reset();
        testing_support::TestAppOptions options;
        options.logLevel = engine::LogLevel::Error;
        app = std::make_unique<testing_support::TestApp>(options);
        desktop::InstallGamePanels();
        desktop::InstallGameLaunch();
        engine::Device::Current().Overrides().language = engine::SystemLanguage::English;
        auto& loader = app->App().Service<engine::AssetLoader>();
        if (!loader.OpenContent(testing_support::BuiltAssets()) ||
            loader.LoadScene(desktop::kFirstScene).empty())
            return;
        app->StepUntil([&] { return M() && M()->state() == State::Ready; }, 3000);
    }
    ~LaunchedGame() {
        app.reset();
        Zanvo::ZEntry::SetGameSetup({});
        Kuzo::KuzoSDK::Reset();
        Zanvo::Z::Reset();
    }
    std::shared_ptr<GamePlayManager> M() const {
        auto module = Zanvo::Z::Module<solitaire::GamePlayModule>();
        return module ? module->PlayManager() : nullptr;
    }
    bool Ready() const { return M() && M()->state() >= State::Ready; }
    // Steps until the move has settled; the frames it took.
    int Settle() {
        int frames = 0;
        while (frames < 600 && !(M()->allowOperate() && engine::TweenManager::Current()->Count() == 0)) {
            app->StepFrames(1);
            ++frames;
        }
        return frames;
    }
};

// One deal: a new layout, then up to 40 moves, each a stock click or a tap on a random face-up column card.
void RandomPlayerDeals(benchmark::State& state) {
    LaunchedGame game;
    if (!game.Ready()) {
        state.SkipWithError("the game did not reach a ready deal");
        return;
    }
    std::mt19937 random(7);
    int64_t frames = 0, moves = 0;
    for (auto _ : state) {
        auto m = game.M();
        if (!m->NewLayout()) {
            state.SkipWithError("no new layout");
            return;
        }
        while (m->state() != State::Ready && frames < 100000) {
            game.app->StepFrames(1);
            ++frames;
        }
        for (int i = 0; i < 40 && m->state() >= State::Ready; ++i) {
            const auto& site = m->siteSlots()[random() % m->siteSlots().size()];
            if (random() % 3 == 0 || site->slotCount() == 0) {
                m->OnClickDeck();
            } else {
                solitaire::CardList run;
                bool willFlip = false;
                site->GetCanMoveCards(run, willFlip);
                if (run.empty()) continue;
                const size_t from = random() % run.size();
                m->OnTapCards(
                    site, solitaire::CardList(run.begin() + static_cast<std::ptrdiff_t>(from), run.end()));
            }
            frames += game.Settle();
            ++moves;
        }
    }
    state.counters["deals/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(RandomPlayerDeals)->Unit(benchmark::kMillisecond)->Iterations(20);

// One draw from the stock through DoMoveCard (its record written in memory); the settle is not timed.
void DoMoveCardDraw(benchmark::State& state) {
    LaunchedGame game;
    if (!game.Ready()) {
        state.SkipWithError("the game did not reach a ready deal");
        return;
    }
    auto m = game.M();
    for (auto _ : state) {
        if (m->deckSlot()->slotCount() == 0) {
            state.PauseTiming();
            m->NewLayout();
            while (m->state() != State::Ready)
                game.app->StepFrames(1);
            state.ResumeTiming();
        }
        m->DoMoveCard(m->deckSlot(), m->drawSlot(), m->deckSlot()->GetDrawCard(1), false, false);
        state.PauseTiming();
        game.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(DoMoveCardDraw)->Unit(benchmark::kMicrosecond);

// The archive written to the settings store, as each settled move does.
void ArchiveWrite(benchmark::State& state) {
    LaunchedGame game;
    auto archive = Zanvo::Z::ArchiveModule<solitaire::Archive>();
    if (!game.Ready() || !archive) {
        state.SkipWithError("the game did not reach a ready deal");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(archive->SaveAll());
}
BENCHMARK(ArchiveWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
