// A seeded random player through the real program in-process: taps, drags and stock clicks by injected
// pointer events, and the screens' buttons (undo, hint, magic wand, auto-win, new deal, replay) as calls of
// the controller, over many deals in draw 1 and 3 under every scoring, with a relaunch from the saved archive
// every few deals. After every settled action: each of the 52 cards lies in exactly one pile, the saved
// record agrees with the table, the score is the sum of the moves' scores, an undo restores the position
// before the move, and nothing is logged as an error. Won deals must reach the victory screen.
//
// SOLITAIRE_SOAK_DEALS sets the number of deals (a few by default, for CI); the run prints its deals per
// second, the memory it grew by, and the time of a hint search and a no-moves test.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

#include "app/records/item_data.h"
#include "app/records/player_data.h"
#include "engine/core/time.h"
#include "game/data/card_data.h"
#include "tests/desktop/play_fixture.h"

namespace {

using namespace play_fixture;
using solitaire::BaseSlot;
using solitaire::Card;
using solitaire::CardList;
using solitaire::EGPEventType;

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int DealsWanted() {
    const char* text = std::getenv("SOLITAIRE_SOAK_DEALS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 3;
}

class Soak : public PlayTest {
protected:
    // Faces of face-down cards may be exchanged by the easier deals: a pile is its face-up cards and the
    // number of its face-down ones.
    using Shape = std::vector<std::vector<int>>;
    static Shape ShapeOf(const GamePlayManager& m) {
        Shape shape;
        for (const auto& pile : Piles(m)) {
            std::vector<int> row;
            int down = 0;
            for (int c : pile) {
                if (c < 0)
                    ++down;
                else
                    row.push_back(c);
            }
            row.push_back(-down);
            shape.push_back(row);
        }
        return shape;
    }

    void CheckTable(const char* after) {
        SCOPED_TRACE(std::string(after) + " " + lastAction);
        auto m = M();
        // Every card in exactly one pile, and the pile is the one it names.
        std::vector<int> seen(400, 0);
        auto piles = Piles(*m);
        for (const auto& pile : piles)
            for (int c : pile)
                ++seen[static_cast<size_t>(std::abs(c))];
        int total = 0;
        for (int suit = 0; suit < 4; ++suit)
            for (int n = 1; n <= 13; ++n) {
                const int code = suit * 100 + n;
                ASSERT_EQ(seen[static_cast<size_t>(code)], m->state() == State::Win ? 0 : 1) << code;
                total += seen[static_cast<size_t>(code)];
            }
        if (m->state() == State::Win) return;
        ASSERT_EQ(total, 52);
        for (const auto& pile : m->siteSlots())
            for (int i = 0; i < pile->slotCount(); ++i)
                ASSERT_EQ((*pile)[i]->slot(), pile);
        if (!m->_inOperateState()) return;
        // The saved record holds the table once a move has been made.
        auto& record = Record();
        if (record.step > 0) {
            for (size_t i = 0; i < m->siteSlots().size(); ++i)
                ASSERT_EQ(record.siteCardList()[i].list, m->siteSlots()[i]->GetDataList()) << "column " << i;
            for (size_t i = 0; i < m->collectSlots().size(); ++i)
                ASSERT_EQ(record.slotList()[i].list, m->collectSlots()[i]->GetDataList())
                    << "foundation " << i;
            ASSERT_EQ(record.drawList(), m->drawSlot()->GetDataList());
            ASSERT_EQ(record.deckList(), m->deckSlot()->GetDataList());
        }
        // The score is the base (a deal's start, the last wand move) plus the undoable moves' scores.
        int sum = 0;
        for (const auto& entry : m->history().entries())
            sum += entry->score;
        // The wand's move clears the history; a chain it starts adds to the new one.
        if (m->history().count() == 0 || wandUsed) scoreBase = record.score - sum;
        if (wandUsed) shapes.clear();
        wandUsed = false;
        ASSERT_EQ(record.score, scoreBase + sum);
        // An undo gives back the position before the move it undid.
        const int count = m->history().count();
        for (auto it = shapes.begin(); it != shapes.end();)
            it = it->first > count ? shapes.erase(it) : std::next(it);
        if (undid && shapes.count(count)) {
            ASSERT_EQ(ShapeOf(*m), shapes[count]);
        }
        shapes[count] = ShapeOf(*m);
        undid = false;
        ASSERT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
        app->Logs().Clear();  // checked; the capture would otherwise grow with the run
    }

    // Runs the screen's part of pending events (the wand's effect, the auto-win offer), then waits.
    void Resolve() {
        idleFrom = engine::Time::FrameCount() + 3;
        for (int round = 0; round < 400; ++round) {
            for (; handled < listener->events.size(); ++handled) {
                const auto& e = listener->events[handled];
                if (e.Type() == EGPEventType::MagicEffect && e.Action()) e.Action()();
                if (e.Type() == EGPEventType::ToAutoWin) offer = true;
            }
            auto m = M();
            if (m->state() == State::WinAnim) m->SkipWinAnim();
            // A pop-up or dialog the screens would show (no moves, the empty stock under Vegas): its
            // back button.
            if (m->_inOperateState() && !m->allowOperate() && !m->inAutoWin() && Idle() && round > 30)
                m->BackGame();
            if (m->state() == State::Win ||
                ((m->allowOperate() || !m->_inOperateState()) && m->state() != State::Loading && Idle()))
                return;
            app->StepFrames(1);
        }
        auto* tweens = engine::TweenManager::Current();
        FAIL() << "the table did not settle: state " << static_cast<int>(M()->state()) << ", input "
               << M()->allowOperate() << ", auto-win " << M()->inAutoWin() << ", tweens "
               << (tweens ? tweens->Count() : 0) << ", after " << lastAction;
    }
    // Moves block the input until their cards have settled; a few frames let injected input arrive.
    bool Idle() const { return engine::Time::FrameCount() >= idleFrom; }

    void TapAt(const Card& card) {
        auto pos = card.position();
        if (card.slot() && card.slot()->kind() == solitaire::rules::EPileKind::Site)
            pos.y += solitaire::CardDefine::height * card.scale() * 0.4f;
        app->ClickAt(ScreenOf(pos));
    }

    // One random action of the player.
    void Act(std::mt19937& rng) {
        auto m = M();
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const int roll = pick(100);
        lastAction = std::to_string(roll);
        if (offer && m->canAutoWin()) {
            lastAction = "auto-win";
            offer = false;
            m->ToAutoWin();
            return;
        }
        if (roll < 78) {  // the hinted move, by a tap
            CardList cards;
            std::shared_ptr<BaseSlot> to;
            std::shared_ptr<Card> card;
            if (m->TryGetSiteVaildMove(cards, to)) {
                TapAt(*cards.front());
            } else if (m->TryGetDrawVaildMove(card, to) || m->TryGetCanUndoSite(card, to)) {
                TapAt(*card);
            } else {
                ClickDeck();
            }
        } else if (roll < 84) {  // a tap on any face-up card
            std::vector<std::shared_ptr<Card>> up;
            for (const auto& c : m->allCards())
                if (c->show() && c->slot()) up.push_back(c);
            if (!up.empty()) TapAt(*up[static_cast<size_t>(pick(static_cast<int>(up.size())))]);
        } else if (roll < 87) {  // a drag of a column's run onto some pile
            const auto& from = m->siteSlots()[static_cast<size_t>(pick(7))];
            CardList run;
            bool willFlip = false;
            from->GetCanMoveCards(run, willFlip);
            if (!run.empty()) {
                auto first = run[static_cast<size_t>(pick(static_cast<int>(run.size())))];
                const auto& target = m->siteSlots()[static_cast<size_t>(pick(7))];
                auto start = first->position();
                start.y += solitaire::CardDefine::height * first->scale() * 0.4f;
                app->Drag(ScreenOf(start), ScreenOf(target->GetNextPos(1)), 3);
            }
        } else if (roll < 91) {
            ClickDeck();
        } else if (roll < 94) {
            undid = m->history().count() > 0 && m->allowOperate();
            m->Undo();
        } else if (roll < 96) {
            m->Hint();
        } else if (roll < 98) {
            ArchiveOf()->ItemDict()->ModifyItemNumTo(solitaire::EItem::MagicWand, 1, true);
            wandUsed = m->MagicCollectCard();
        } else if (roll < 99) {
            m->Replay();
        } else {
            NewDeal(rng);
        }
    }

    void NewDeal(std::mt19937& rng) {
        auto player = ArchiveOf()->playerData();
        player->SetDrawType(rng() % 2 ? solitaire::EDrawType::Three : solitaire::EDrawType::One);
        const solitaire::EGameScoreMode modes[] = {solitaire::EGameScoreMode::Normal,
                                                   solitaire::EGameScoreMode::Vegas,
                                                   solitaire::EGameScoreMode::Vegas_Cumulative};
        player->gameScoreMode(modes[rng() % 3]);
        offer = false;
        M()->NewLayout(rng() % 2 ? solitaire::EGameMode::Main_Winning : solitaire::EGameMode::Main_Random);
        ++deals;
    }

    std::map<int, Shape> shapes;
    std::string lastAction;
    bool undid = false;
    bool wandUsed = false;
    int64_t idleFrom = 0;
    bool offer = false;
    int scoreBase = 0;
    size_t handled = 0;
    int deals = 0;
    int winPanels = 0;
};

TEST_F(Soak, RandomPlayOverManyDealsKeepsEveryCardOnceTheRecordTheScoreAndUndoRight) {
    testing_support::TestAppOptions options;
    options.fixedDelta = 0.1;
    Start(options);
    solitaire::GameScreens::OpenWinPanel = [this](solitaire::WinArgStruct) { ++winPanels; };
    std::mt19937 rng(20);
    const int wanted = DealsWanted();
    const auto begin = std::chrono::steady_clock::now();
    long memoryAfterFirst = 0;
    int wins = 0;
    int actions = 0;
    NewDeal(rng);
    while (deals <= wanted && !HasFatalFailure()) {
        Resolve();
        if (HasFatalFailure()) break;
        auto m = M();
        if (m->state() == State::Win) {
            ++wins;
            ASSERT_EQ(winPanels, wins) << "a win without its victory screen";
            CheckTable("win");
            actions = 0;
            NewDeal(rng);
            continue;
        }
        if (deals == 2 && memoryAfterFirst == 0) memoryAfterFirst = ResidentKb();
        // Every few deals the program is started again from what it saved.
        if (deals % 5 == 0 && m->history().count() == 3) {
            Relaunch();
            solitaire::GameScreens::OpenWinPanel = [this](solitaire::WinArgStruct) { ++winPanels; };
            handled = 0;
            shapes.clear();
            CheckTable("relaunch");
            continue;
        }
        if (m->history().count() == 0) CheckTable("a deal's start");
        Act(rng);
        Resolve();
        CheckTable("action");
        // A deal that goes on too long is given up.
        if (++actions > 300) {
            actions = 0;
            NewDeal(rng);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    // The search on the position the run ended with.
    auto m = M();
    const int calls = 2000;
    auto t0 = std::chrono::steady_clock::now();
    bool any = false;
    for (int i = 0; i < calls; ++i)
        any ^= m->CheckAnyValidMove();
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        CardList cards;
        std::shared_ptr<BaseSlot> to;
        any ^= m->TryGetSiteVaildMove(cards, to);
    }
    auto t2 = std::chrono::steady_clock::now();
    std::printf(
        "soak: %d deals, %d wins, %.2f deals/s; resident memory %ld kB after the first deal, %ld kB at "
        "the end; CheckAnyValidMove %.2f us, tableau hint search %.2f us (%d)\n",
        deals, wins, deals / seconds, memoryAfterFirst, ResidentKb(),
        std::chrono::duration<double, std::micro>(t1 - t0).count() / calls,
        std::chrono::duration<double, std::micro>(t2 - t1).count() / calls, any);
    EXPECT_GT(deals, wanted);
}

}  // namespace
