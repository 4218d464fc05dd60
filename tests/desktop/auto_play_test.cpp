// The moves the controller makes for the player, through the real loop: the automatic collection chain,
// the auto-win offer and run, and the magic wand.
#include <algorithm>

#include "app/records/game_play_record.h"
#include "app/records/item_data.h"
#include "app/records/player_data.h"
#include "framework/audio/z_audio_module.h"
#include "tests/desktop/play_fixture.h"

namespace {

using namespace play_fixture;
using solitaire::EGameScoreMode;
using solitaire::EGPEventType;
using solitaire::EItem;

class AutoPlay : public PlayTest {
protected:
    int Count(EGPEventType type) const {
        return static_cast<int>(std::count_if(listener->events.begin(), listener->events.end(),
                                              [type](const auto& e) { return e.Type() == type; }));
    }
    // The combo sounds played so far, in order.
    std::vector<int> ComboSounds() const {
        std::vector<int> ids;
        for (const auto& row : Zanvo::Z::AudioModule()->playingSoundEffectConfigList())
            if (row->key > 210000 && row->key <= 210010) ids.push_back(row->key);
        return ids;
    }
    int Wands() const { return ArchiveOf()->ItemDict()->GetItemNum(EItem::MagicWand); }
    // Uses a wand; the in-game screen flies it to the card and runs the move when it has arrived.
    bool Wand() {
        const size_t seen = listener->events.size();
        if (!M()->MagicCollectCard()) return false;
        for (size_t i = seen; i < listener->events.size(); ++i)
            if (listener->events[i].Type() == EGPEventType::MagicEffect) return Settle();
        ADD_FAILURE() << "no magic effect event";
        return false;
    }
    static std::vector<int> Tops(const solitaire::GamePlayManager& m) {
        std::vector<int> tops;
        for (const auto& pile : m.collectSlots())
            tops.push_back(pile->GetTopCard() ? pile->GetTopCard()->code() : 0);
        return tops;
    }
};

TEST_F(AutoPlay, AFoundationMoveCollectsTheNextCardsOneByOneWithRisingComboSoundsAndThreeUndosRevertIt) {
    Start();
    ArchiveOf()->playerData()->autoCollect(true);
    Pose(Table({{-304, 2}, {-305, 102}, {-306, 202}, {-307, 113}, {-308, 213}, {-309, 313}, {-310, 13}},
               {{1}, {101}, {201}}));
    auto m = M();
    const auto before = Piles(*m);
    Tap(2);
    // Input comes back only once the last card of the chain has settled.
    int frames = 0;
    ASSERT_TRUE(app->StepUntil(
        [&] {
            ++frames;
            return m->allowOperate();
        },
        240));
    EXPECT_EQ(Tops(*m), (std::vector<int>{2, 102, 202, 0}));
    EXPECT_GE(frames, 3 * 12);  // three settles of 0.2 s
    EXPECT_EQ(ComboSounds(), (std::vector<int>{210001, 210002, 210003}));
    EXPECT_EQ(m->history().count(), 3);
    for (int i = 0; i < 3; ++i) {
        m->Undo();
        ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(Piles(*m), before);

    // With the option off a foundation move moves nothing else.
    ArchiveOf()->playerData()->autoCollect(false);
    Tap(2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Tops(*m), (std::vector<int>{2, 101, 201, 0}));
}

// Every tableau card face up; the Spades up to 5 are home, everything else lies in the stock face down.
Position AllShown() {
    return Table({{13, 112, 11, 110, 9, 108, 7, 106}, {}, {}, {}, {}, {}, {}}, {{1, 2, 3, 4, 5}});
}

TEST_F(AutoPlay, AutoWinIsOfferedUnderNormalScoringAndCollectsTheLowestWantedCardFirstFromAnywhere) {
    Start();
    Pose(AllShown());
    auto m = M();
    EXPECT_FALSE(m->ToAutoWin());  // no offer yet
    ClickDeck();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(app->StepUntil([&] { return Count(EGPEventType::ToAutoWin) > 0; }, 90));
    EXPECT_TRUE(m->canAutoWin());
    const auto wins = ArchiveOf()->GamePlayRecord()->TotalVictory(true);
    // Record each card as it reaches a foundation.
    std::vector<int> collected;
    auto tops = Tops(*m);
    ASSERT_TRUE(m->ToAutoWin());
    EXPECT_FALSE(m->ToAutoWin());  // once
    for (size_t i = 0; i < tops.size(); ++i)
        if (Tops(*m)[i] != tops[i]) collected.push_back(Tops(*m)[i]);
    tops = Tops(*m);
    bool shot = false;
    ASSERT_TRUE(app->StepUntil(
        [&] {
            const auto now = Tops(*m);
            for (size_t i = 0; i < now.size(); ++i)
                if (now[i] != tops[i] && now[i] != 0) collected.push_back(now[i]);
            tops = now;
            EXPECT_FALSE(m->allowOperate() && m->state() == State::Play);
            if (!shot && collected.size() == 20) {
                Shoot("auto_win_run.png");
                shot = true;
            }
            return m->state() == State::WinAnim;
        },
        600));
    ASSERT_FALSE(collected.empty());
    EXPECT_EQ(collected.front(), 101);  // the Ace of Hearts before the 6 of Spades
    EXPECT_EQ(collected.size(), 47u);
    std::vector<int> numbers;
    for (int code : collected)
        numbers.push_back(code % 100);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    m->SkipWinAnim();
    app->StepFrames(5);
    EXPECT_EQ(m->state(), State::Win);
    EXPECT_EQ(Count(EGPEventType::WinAnim), 1);
    EXPECT_EQ(Count(EGPEventType::Win), 1);
    EXPECT_EQ(ArchiveOf()->GamePlayRecord()->TotalVictory(true), wins + 1);
}

TEST_F(AutoPlay, UnderVegasScoringNoAutoWinIsOfferedEvenAfterADeclinedNormalOffer) {
    Start();
    for (auto scoring : {EGameScoreMode::Normal, EGameScoreMode::Vegas}) {
        SCOPED_TRACE(static_cast<int>(scoring));
        Pose(AllShown(), scoring);
        const int offers = Count(EGPEventType::ToAutoWin);
        ClickDeck();
        ASSERT_TRUE(Settle());
        app->StepFrames(3 * 60);
        const bool normal = scoring == EGameScoreMode::Normal;
        EXPECT_EQ(Count(EGPEventType::ToAutoWin), offers + (normal ? 1 : 0));
        EXPECT_EQ(M()->canAutoWin(), normal);
        if (!normal) {
            EXPECT_FALSE(M()->ToAutoWin());
        }
    }
}

TEST_F(AutoPlay, TheWandTakesBuriedTableauCardsFirstLowestNumberThenSuitAndClearsTheUndoHistory) {
    Start();
    // Wanted: the 2s of Spades and Hearts, the Aces of Clubs and Diamonds. The 2 of Spades and the Ace of
    // Clubs lie buried, the Ace of Diamonds tops the waste, the 2 of Hearts is in the stock.
    Pose(Table({{-2, 213}, {-201, 313}, {-304, 113}, {-305, 13}, {-306, 12}, {-307, 112}, {-308, 111}},
               {{1}, {101}}, {301}));
    auto m = M();
    ArchiveOf()->playerData()->autoCollect(false);  // the Ace on the waste stays there
    ArchiveOf()->ItemDict()->ModifyItemNumTo(EItem::MagicWand, 3, false);
    Tap(111);  // a move, so that undo has something
    ASSERT_TRUE(Settle());
    ASSERT_GT(m->history().count(), 0);
    const int score = Record().score;

    ASSERT_TRUE(Wand());
    EXPECT_EQ(Tops(*m), (std::vector<int>{1, 101, 201, 0}));  // the Ace of Clubs, to the first empty one
    EXPECT_EQ(Codes(*m->siteSlots()[1]), (std::vector<int>{313}));
    EXPECT_EQ(m->history().count(), 0);
    EXPECT_EQ(Wands(), 2);
    EXPECT_GT(Record().score, score);  // scored as a move into a foundation
    ASSERT_TRUE(Wand());               // the buried 2 of Spades before the Ace of Diamonds on the waste
    EXPECT_EQ(Tops(*m), (std::vector<int>{2, 101, 201, 0}));
    ASSERT_TRUE(Wand());  // the face-down 2 of Hearts in the stock before the face-up Ace of Diamonds
    EXPECT_EQ(Tops(*m), (std::vector<int>{2, 102, 201, 0}));
    EXPECT_EQ(Wands(), 0);

    // Without a wand nothing happens.
    EXPECT_FALSE(m->MagicCollectCard());
    EXPECT_EQ(Wands(), 0);
    EXPECT_TRUE(m->allowOperate());
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Warning, "MagicCollectCard: no magic wand"));
}

TEST_F(AutoPlay, ABuriedCardThatOnlyItsOwnColumnTakesIsPutOnTopOfItsOwnColumn) {
    Start();
    // The Aces lie face up; the only buried card, the Queen of Clubs, fits its own column's red King.
    Pose(Table({{-212, 113}, {1}, {101}, {201}, {301}, {13}, {213}}));
    auto m = M();
    ArchiveOf()->ItemDict()->ModifyItemNumTo(EItem::MagicWand, 1, false);
    ASSERT_TRUE(Wand());
    EXPECT_EQ(Codes(*m->siteSlots()[0]), (std::vector<int>{113, 212}));
    EXPECT_EQ(m->history().count(), 0);

    // No candidate left: refused with its warning, no wand used.
    ArchiveOf()->ItemDict()->ModifyItemNumTo(EItem::MagicWand, 1, false);
    EXPECT_FALSE(m->MagicCollectCard());
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Warning, "没有可收集的牌"));
    EXPECT_EQ(Wands(), 1);
}

}  // namespace
