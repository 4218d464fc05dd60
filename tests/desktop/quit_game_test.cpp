// Leaving the table: a main deal stays on it, a puzzle deal returns to the screen of its mode.
#include <vector>

#include "app/records/activity_data_dict.h"
#include "app/records/i_puzzle_activity_module.h"
#include "game/flow/game_screens.h"
#include "tests/desktop/play_fixture.h"

namespace {

using namespace play_fixture;
using solitaire::EGameMode;

class QuitGame : public PlayTest {};

TEST_F(QuitGame, APuzzleDealReturnsToItsScreenAndAMainDealStays) {
    Start();
    std::vector<EGameMode> returned;
    solitaire::GameScreens::OpenAfterQuit = [&](EGameMode mode) { returned.push_back(mode); };
    auto module = Zanvo::Z::Module<solitaire::GamePlayModule>();
    module->QuitGame();
    EXPECT_TRUE(returned.empty()) << "a main deal opens nothing";
    // The puzzle event open, as its operations switch gives it.
    ArchiveOf()->ActivityDataDict()->_puzzleEventOpen = true;
    auto puzzle = solitaire::IPuzzleActivityModule::Find();
    std::vector<int64_t> period;
    ASSERT_TRUE(puzzle && app->StepUntil([&] { return puzzle->GetCurActivityDate(period); }, 120));
    M()->EnterGame(EGameMode::PuzzleActivity, false);
    ASSERT_TRUE(app->StepUntil([&] { return M()->state() == State::Ready; }, 600));
    ASSERT_EQ(module->GetCurrentGameMode(), EGameMode::PuzzleActivity);
    module->QuitGame();
    EXPECT_EQ(returned, std::vector<EGameMode>{EGameMode::PuzzleActivity});
    EXPECT_NE(M()->state(), State::Ready) << "the table is left";
    solitaire::GameScreens::OpenAfterQuit = nullptr;
}

}  // namespace
