// The real program in-process for the game controller's tests: the first scene on the built content, the
// launch through the game's Entry up to a ready deal, and the player's hands: clicks on the stock, taps and
// drags of cards by injected pointer events. Pose lays a fixture position out as a saved deal and resumes it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/game_play_data.h"
#include "app/records/play_guide_data.h"
#include "app/utilities/msg_event_system.h"
#include "desktop/game_launch.h"
#include "desktop/game_panels.h"
#include "engine/assets/asset_loader.h"
#include "engine/device/device.h"
#include "engine/tween/tween_manager.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "game/cards/card.h"
#include "game/data/game_play_module.h"
#include "game/desk/game_desk.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_event.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"
#include "sdk/facade/kuzo_sdk.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"

namespace play_fixture {

using solitaire::GamePlayManager;
using State = GamePlayManager::EGameState;

// A fixture position by save codes (negative face down): columns and foundations bottom first, the waste
// bottom first, the stock top first.
struct Position {
    std::vector<std::vector<int>> sites;
    std::vector<std::vector<int>> collects;
    std::vector<int> draw;
    std::vector<int> deck;
};

// The 52 cards: the given ones where they are, every other card face down at the stock's bottom, or, with a
// column given, in that column with the last one face up.
inline Position Complete(Position p, int site = -1) {
    std::vector<bool> used(400, false);
    auto mark = [&](const std::vector<int>& list) {
        for (int c : list)
            used[static_cast<size_t>(std::abs(c))] = true;
    };
    for (const auto& s : p.sites)
        mark(s);
    for (const auto& s : p.collects)
        mark(s);
    mark(p.draw);
    mark(p.deck);
    auto& rest = site >= 0 ? p.sites[static_cast<size_t>(site)] : p.deck;
    for (int suit = 0; suit < 4; ++suit)
        for (int n = 1; n <= 13; ++n)
            if (!used[static_cast<size_t>(suit * 100 + n)]) rest.push_back(-(suit * 100 + n));
    if (site >= 0 && !rest.empty()) rest.back() = -rest.back();
    return p;
}

// Columns, then foundations, then the waste; the four foundations are always there.
inline Position Table(std::vector<std::vector<int>> sites, std::vector<std::vector<int>> collects = {},
                      std::vector<int> draw = {}) {
    Position p;
    p.sites = std::move(sites);
    p.collects = std::move(collects);
    p.collects.resize(4);
    p.draw = std::move(draw);
    return Complete(p);
}

// Seven columns whose tops take nothing and go nowhere (the 2s wait for Aces that lie face down, the Kings
// have no empty column), and every other card on the waste where it fits nowhere.
inline Position NoMoves() {
    Position p;
    p.sites = {{-1, -12, 2}, {-101, -112, 102}, {-201, -212, 202}, {-301, -312, 302}, {13}, {113}, {213}};
    p.collects.resize(4);
    for (int suit = 0; suit < 4; ++suit)
        for (int n = 3; n <= 11; ++n)
            p.draw.push_back(suit * 100 + n);
    p.draw.push_back(313);
    return p;
}

// Every pile's save codes: the columns, the foundations, the waste, the stock.
inline std::vector<std::vector<int>> Piles(const GamePlayManager& m) {
    std::vector<std::vector<int>> piles;
    for (const auto& p : m.siteSlots())
        piles.push_back(p->GetDataList());
    for (const auto& p : m.collectSlots())
        piles.push_back(p->GetDataList());
    piles.push_back(m.drawSlot()->GetDataList());
    piles.push_back(m.deckSlot()->GetDataList());
    return piles;
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override { Zanvo::Z::Reset(); }
    void TearDown() override {
        if (listener)
            solitaire::MsgEventSystem::instance().Cancle<solitaire::GamePlayUIEvent>(listener, &Listener::On);
        app.reset();
        Zanvo::ZEntry::SetGameSetup({});
        Kuzo::KuzoSDK::Reset();
        Zanvo::Z::Reset();
    }

    // Records the kinds of the game's events.
    struct Listener {
        std::vector<solitaire::GamePlayUIEvent> events;
        void On(const solitaire::GamePlayUIEvent& e) { events.push_back(e); }
    };

    // SOLITAIRE_TEST_WINDOW=1 runs in a real window (under Xvfb, say).
    void Start(testing_support::TestAppOptions options = {}) {
        if (const char* window = std::getenv("SOLITAIRE_TEST_WINDOW"); window && *window == '1')
            options.windowed = true;
        app.emplace(std::move(options));
        Launch();
    }

    // The program's first scene up to a ready deal. A first play starts with the tutorial; unless the test
    // keeps it, it is skipped as the game screen's skip button does, and the first main deal is dealt.
    void Launch() {
        LoadFirstScene();
        ASSERT_TRUE(app->StepUntil([&] { return M() && M()->state() == State::Ready; }, 3000));
        if (!keepTutorial && M()->gameMode() == solitaire::EGameMode::NewGuide) SkipTutorial();
    }
    void SkipTutorial() {
        auto archive = ArchiveOf();
        archive->NewGuideData()->HasPassGuide().value(true);
        archive->mainGamePlayData()->ResetGameModeToMain();
        ASSERT_TRUE(M()->NewLayout(solitaire::EGameMode::Main_Winning));
        ASSERT_TRUE(app->StepUntil([&] { return M()->state() == State::Ready; }, 3000));
    }
    void LoadFirstScene() {
        listener = std::make_shared<Listener>();
        solitaire::MsgEventSystem::instance().Register<solitaire::GamePlayUIEvent>(listener, &Listener::On);
        desktop::InstallGamePanels();
        desktop::InstallGameLaunch();
        engine::Device::Current().Overrides().language = engine::SystemLanguage::English;
        auto& loader = app->App().Service<engine::AssetLoader>();
        ASSERT_TRUE(loader.OpenContent(testing_support::BuiltAssets()));
        ASSERT_FALSE(loader.LoadScene(desktop::kFirstScene).empty());
    }

    // Quits the program the normal way and starts it again on the same data folder.
    void Relaunch() {
        solitaire::MsgEventSystem::instance().Cancle<solitaire::GamePlayUIEvent>(listener, &Listener::On);
        app->Restart();
        Kuzo::KuzoSDK::Reset();
        Zanvo::Z::Reset();
        Launch();
    }

    std::shared_ptr<GamePlayManager> M() const {
        auto module = Zanvo::Z::Module<solitaire::GamePlayModule>();
        return module ? module->PlayManager() : nullptr;
    }
    solitaire::GamePlayData& Record() const { return *M()->gameplayData(); }
    std::shared_ptr<solitaire::Archive> ArchiveOf() const {
        return Zanvo::Z::ArchiveModule<solitaire::Archive>();
    }

    // Lays the position out as the running deal's saved record and enters it again.
    void Pose(const Position& p, solitaire::EGameScoreMode scoring = solitaire::EGameScoreMode::Normal) {
        M()->QuitGame(true);
        auto archive = ArchiveOf();
        archive->playerData()->gameScoreMode(scoring);
        auto& record = *archive->mainGamePlayData();
        std::vector<Zanvo::BaseIntList> sites, collects;
        for (const auto& s : p.sites)
            sites.push_back({s});
        for (const auto& c : p.collects)
            collects.push_back({c});
        const int layout = record.layoutId() > 0 ? record.layoutId() : 101;
        record.SetCardDatas(layout, solitaire::EGameMode::Main_Winning, sites, collects, p.draw, p.deck);
        record.score = 0;
        record.step = 0;
        record.time = 0;
        M()->EnterGame(solitaire::EGameMode::Main_Winning, false);
        ASSERT_EQ(M()->state(), State::Ready);
        app->StepFrames(2);
    }

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        auto p = M()->desk()->Camera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    std::shared_ptr<solitaire::Card> CardOf(int code) const { return M()->getCardByCode(code); }
    void ClickDeck() { app->ClickAt(ScreenOf(M()->deckSlot()->originPos())); }
    void Tap(int code) { app->ClickAt(ScreenOf(CardOf(code)->position())); }
    void DragTo(int code, engine::Vector3 world) {
        app->Drag(ScreenOf(CardOf(code)->position()), ScreenOf(world));
    }
    // Steps until input is back and nothing moves.
    bool Settle(int maxFrames = 240) {
        return app->StepUntil(
            [this] {
                auto* tweens = engine::TweenManager::Current();
                return M()->allowOperate() && (!tweens || tweens->EndingCount() == 0);
            },
            maxFrames);
    }

    static std::vector<int> Codes(const solitaire::BaseSlot& pile) { return pile.GetDataList(); }
    static std::vector<int> Plain(const solitaire::BaseSlot& pile) { return pile.GetDataCodeList(); }

    void Shoot(const std::string& name) {
        app->StepFrames(1);
        auto folder = std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path() / "screenshots";
        if (!app->App().Config().headless) folder /= "window";
        std::filesystem::create_directories(folder);
        auto file = folder / name;
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "screenshot: " << file.string() << "\n";
    }

    std::optional<testing_support::TestApp> app;
    std::shared_ptr<Listener> listener;
    // Start and Relaunch stay in the tutorial of a first play.
    bool keepTutorial = false;
};

}  // namespace play_fixture
