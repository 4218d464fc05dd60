#include "tests/desktop/soak_player.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/records/item_data.h"
#include "app/records/player_data.h"
#include "engine/core/time.h"
#include "game/data/card_data.h"

namespace soak {

using play_fixture::Piles;
using solitaire::BaseSlot;
using solitaire::Card;
using solitaire::CardList;
using solitaire::EGPEventType;
using solitaire::GamePlayManager;
using State = GamePlayManager::EGameState;

namespace {

// Frames are whole fixed steps of this length: tweens and timers keep their game time in fewer frames.
constexpr double kFrameStep = 0.1;
// The fixed pass runs once a frame (nothing in the game uses it).
void MatchFixedStep() {
    engine::Time::SetFixedDeltaTime(static_cast<float>(kFrameStep));
}
// A deal that goes on longer is given up for a new one.
constexpr int kActionsPerDeal = 300;
// The program is started again from what it saved in the first deal and every fifth after it.
constexpr int kRelaunchEvery = 5;

}  // namespace

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Faces of face-down cards may be exchanged by the easier deals: a pile is its face-up cards and the
// number of its face-down ones. The waste turns up only its top six cards, so an undone redeal brings the
// cards below them back face down: the waste is its cards, whatever their faces.
SoakPlayer::Shape SoakPlayer::ShapeOf(const GamePlayManager& m) {
    Shape shape;
    const auto piles = Piles(m);
    for (size_t i = 0; i < piles.size(); ++i) {
        const bool waste = i == piles.size() - 2;
        std::vector<int> row;
        int down = 0;
        for (int c : piles[i]) {
            if (waste)
                row.push_back(std::abs(c));
            else if (c < 0)
                ++down;
            else
                row.push_back(c);
        }
        row.push_back(-down);
        shape.push_back(row);
    }
    return shape;
}

void SoakPlayer::CheckTable(const char* after) {
    SCOPED_TRACE(std::string(after) + " " + lastAction);
    auto m = M();
    // Every card in exactly one pile, and the pile is the one it names.
    std::vector<int> seen(400, 0);
    for (const auto& pile : Piles(*m))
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
            ASSERT_EQ(record.slotList()[i].list, m->collectSlots()[i]->GetDataList()) << "foundation " << i;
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
    for (const auto& line : app->Logs().Lines())
        ASSERT_NE(line.level, engine::LogLevel::Error) << line.text;
    app->Logs().Clear();  // checked; the capture would otherwise grow with the run
}

// Notes the moves and the auto-win offer among the game's events (the game screen plays the wand's effect
// and runs its move), then waits until the table has settled.
void SoakPlayer::Resolve() {
    for (int round = 0; round < 400; ++round) {
        for (; handled < listener->events.size(); ++handled) {
            const auto& e = listener->events[handled];
            if (e.Type() == EGPEventType::ToAutoWin) offer = true;
            // Each executed move sends the new step count.
            if (e.Type() == EGPEventType::ScoreStep && e.ValueArgs() && e.ValueArgs()->size() > 1 &&
                (*e.ValueArgs())[1] > 0)
                ++stats.moves;
        }
        listener->events.clear();
        handled = 0;
        auto m = M();
        if (m->state() == State::WinAnim) m->SkipWinAnim();
        // A pop-up or dialog the screens would show (no moves, the empty stock under Vegas): its back
        // button.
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

// Moves block the input until their cards have settled; a few frames after an action let its injected
// input arrive and what it starts begin.
bool SoakPlayer::Idle() const {
    return engine::Time::FrameCount() >= idleFrom;
}

void SoakPlayer::TapAt(const Card& card) {
    auto pos = card.position();
    if (card.slot() && card.slot()->kind() == solitaire::rules::EPileKind::Site)
        pos.y += solitaire::CardDefine::height * card.scale() * 0.4f;
    app->ClickAt(ScreenOf(pos));
}

// One random action of the player.
void SoakPlayer::Act() {
    auto m = M();
    idleFrom = engine::Time::FrameCount() + 3;
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int roll = pick(100);
    lastAction = std::to_string(roll);
    if (offer && m->canAutoWin()) {
        lastAction = "auto-win";
        Count("auto-win");
        offer = false;
        m->ToAutoWin();
        return;
    }
    if (roll < 78) {  // the hinted move, by a tap
        Count("hinted tap");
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
        Count("tap");
        std::vector<std::shared_ptr<Card>> up;
        for (const auto& c : m->allCards())
            if (c->show() && c->slot()) up.push_back(c);
        if (!up.empty()) TapAt(*up[static_cast<size_t>(pick(static_cast<int>(up.size())))]);
    } else if (roll < 87) {  // a drag of a column's run onto some pile
        Count("drag");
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
        Count("stock");
        ClickDeck();
    } else if (roll < 94) {
        Count("undo");
        undid = m->history().count() > 0 && m->allowOperate();
        m->Undo();
    } else if (roll < 96) {
        Count("hint");
        m->Hint();
    } else if (roll < 98) {
        Count("wand");
        ArchiveOf()->ItemDict()->ModifyItemNumTo(solitaire::EItem::MagicWand, 1, true);
        wandUsed = m->MagicCollectCard();
    } else if (roll < 99) {
        Count("replay");
        m->Replay();
    } else {
        Count("new deal");
        NewDeal();
    }
}

void SoakPlayer::NewDeal() {
    auto player = ArchiveOf()->playerData();
    player->SetDrawType(rng() % 2 ? solitaire::EDrawType::Three : solitaire::EDrawType::One);
    const solitaire::EGameScoreMode modes[] = {solitaire::EGameScoreMode::Normal,
                                               solitaire::EGameScoreMode::Vegas,
                                               solitaire::EGameScoreMode::Vegas_Cumulative};
    player->gameScoreMode(modes[rng() % 3]);
    offer = false;
    M()->NewLayout(rng() % 2 ? solitaire::EGameMode::Main_Winning : solitaire::EGameMode::Main_Random);
    ++dealt;
}

// After a launch: the victory screen counted, the fixed pass matched to the frame, nothing pending.
void SoakPlayer::Relaunched() {
    solitaire::GameScreens::OpenWinPanel = [this](solitaire::WinArgStruct) { ++winPanels; };
    MatchFixedStep();
    handled = 0;
    idleFrom = 0;
    shapes.clear();
}

SoakStats SoakPlayer::Play(int deals, uint32_t seed) {
    testing_support::TestAppOptions options;
    options.fixedDelta = kFrameStep;
    options.draw = false;
    options.dataInMemory = true;
    rng.seed(seed);
    stats = {};
    const auto begin = std::chrono::steady_clock::now();
    [&] {
        Start(options);
        Relaunched();
        int actions = 0;
        int relaunchedIn = 0;
        NewDeal();
        while (dealt <= deals && !HasFatalFailure()) {
            Resolve();
            if (HasFatalFailure()) return;
            auto m = M();
            if (m->state() == State::Win) {
                ++stats.wins;
                ASSERT_EQ(winPanels, stats.wins) << "a win without its victory screen";
                CheckTable("win");
                actions = 0;
                NewDeal();
                continue;
            }
            if (dealt == 2 && stats.memoryAfterFirstKb == 0) stats.memoryAfterFirstKb = ResidentKb();
            if (dealt % kRelaunchEvery == 1 && relaunchedIn != dealt && m->history().count() == 3) {
                relaunchedIn = dealt;
                ++stats.relaunches;
                Relaunch();
                Relaunched();
                CheckTable("relaunch");
                continue;
            }
            if (m->history().count() == 0) CheckTable("a deal's start");
            Act();
            Resolve();
            CheckTable("action");
            if (++actions > kActionsPerDeal) {
                actions = 0;
                NewDeal();
            }
        }
    }();
    stats.deals = dealt - 1;
    stats.memoryAtEndKb = ResidentKb();
    stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return stats;
}

}  // namespace soak
