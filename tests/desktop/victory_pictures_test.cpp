// Pictures of the victory screen (before and after its bar, and at a level-up with its gift) and of the
// reward display with each kind and count of rewards, in both orientations and two scripts, written beside
// the test program for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/level_exp_data.h"
#include "screens/common_reward_panel.h"
#include "screens/win_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

// Walks the win and reward screens through fixed states and saves pictures of them. For each
// picture case the test launches the game, passes the tutorial and runs one shooting sequence. The
// sequence opens a panel, steps frames until its animation has reached the wanted point, writes
// one or more pictures and closes the panel before the next opens. The suffix field is set per
// case, before the sequence runs, and goes out with each picture's name.
class VictoryPictures : public screen_fixture::ScreenTest {
protected:
    void Write(const std::string& name) { WritePicture(name, suffix); }
    // Level and experience are overwritten first, so the start does not depend on what an earlier
    // call added. The win's experience is booked before the panel opens.
    void Win(int level, int exp) {
        auto levels = Zanvo::Z::ArchiveModule<Archive>()->GameLevelData();
        levels->Level(level);
        levels->_curExp = exp;
        levels->AddExpBySource(ELevelExpSource::MWNNING, {50, 70, true});
        auto panel = Panel<WinPanel>();
        UI()->OpenPanel<WinPanel>(false, nullptr, {WinArgStruct{EGameMode::Main_Winning, 95, 70, 640, 10}});
        ASSERT_TRUE(StepUntil([&] { return panel->isOpened(); }));
    }
    // A failed ASSERT leaves only this helper, so ShootAll still goes on with the next reward.
    void Reward(const std::string& name, std::vector<RewardDataUnit> rewards) {
        ASSERT_TRUE(Open<CommonRewardPanel>({std::make_shared<CommonRewardArgs>(
            EGetRewardFrom::LevelUpdate, std::move(rewards), nullptr, 0, std::string())}));
        app->StepFrames(20);
        Write(name);
        UI()->ClosePanel<CommonRewardPanel>(true);
        app->StepFrames(2);
    }
    void ShootAll() {
        Win(3, 20);
        app->StepFrames(20);
        Write("winPanel");
        // Counted from the opening, the first picture falls on frame 20 and the next on frame 130.
        app->StepFrames(110);
        Write("winPanel2");
        UI()->ClosePanel<WinPanel>(true);
        app->StepFrames(2);

        Win(3, 150);  // to level 4, whose gift is 40 coins
        app->StepFrames(100);
        Write("winPanelLevelUp");
        auto reward = Panel<CommonRewardPanel>();
        // Nothing here opens the gift panel; it follows from the level-up, so the test waits for
        // it.
        ASSERT_TRUE(StepUntil([&] { return reward->isOpened(); }, 240));
        app->StepFrames(20);
        Write("winPanelGift");
        UI()->ClosePanel<CommonRewardPanel>(true);
        UI()->ClosePanel<WinPanel>(true);
        app->StepFrames(2);

        Reward("rewardCoin", {{ERewardType::Item, 10001, 40}});
        Reward("rewardTwo", {{ERewardType::Item, 10001, 200}, {ERewardType::Item, 10002, 1}});
        Reward("rewardThree",
               {{ERewardType::Item, 10001, 150}, {ERewardType::Item, 10002, 1}, {ERewardType::Theme, 2, 3}});
        Reward("rewardCardBack", {{ERewardType::Theme, 2, 3}});
        Reward("rewardTable", {{ERewardType::Theme, 0, 2}});
    }
    std::string suffix;
};

TEST_F(VictoryPictures, BothOrientationsAndTwoScripts) {
    for (const auto& c : screen_fixture::kPictureCases) {
        suffix = c.suffix;
        Launch(c.width, c.height, c.language);
        PassTutorial();
        ShootAll();
    }
}

}  // namespace
