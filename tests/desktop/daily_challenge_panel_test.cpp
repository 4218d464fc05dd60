// The daily challenge calendar through the real loop: the month's cells, paging, the play strip and its
// snap, the steps after a won daily deal in their order, the box claims and the cup's gift, a turn of the
// screen in the middle of the steps, and pictures of the calendar in both windows.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/daily_challenge_data.h"
#include "app/ui/ui_module.h"
#include "features/daily_challenge/daily_challenge_module.h"
#include "features/daily_challenge/day_item.h"
#include "features/daily_challenge_panel.h"
#include "screens/common_reward_args.h"
#include "screens/common_reward_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;
using engine::DateTime;

namespace {

// The reward display as the calendar sees it: it keeps what it was asked to show; Finish closes it the
// way its own buttons do, running the caller's end.
class RecordingRewardPanel : public CommonRewardPanel {
public:
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override {
        CommonRewardPanel::Open(direct, args);
        if (!args.empty())
            if (const auto* given = std::any_cast<CommonRewardArgs>(&args.front())) shown.push_back(*given);
    }
    void Finish() {
        if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<CommonRewardPanel>(true);
        if (!shown.empty() && shown.back().mEndCall) shown.back().mEndCall();
    }
    std::vector<CommonRewardArgs> shown;
};

class CalendarTest : public screen_fixture::ScreenTest {
protected:
    void Installed() override {
        auto makers = UIModule::PanelRegistry();
        for (auto& maker : makers)
            if (std::dynamic_pointer_cast<CommonRewardPanel>(maker()))
                maker = [] { return Zanvo::Make<RecordingRewardPanel>(); };
        UIModule::SetPanelRegistry(makers);
    }

    // The game launched at that local time (a fresh data folder unless one is given).
    void LaunchAt(const DateTime& start, int width = 720, int height = 1280,
                  const std::string& dataDir = "") {
        testing_support::TestAppOptions options;
        options.start = start;
        options.width = width;
        options.height = height;
        options.dataDir = dataDir;
        Launch(options);
    }
    std::shared_ptr<DailyChallengeModule> Module() { return Zanvo::Z::Module<DailyChallengeModule>(); }
    std::shared_ptr<DailyChallengeData> Record() {
        return Zanvo::Z::ArchiveModule<Archive>()->DailyChallengeData();
    }
    std::shared_ptr<RecordingRewardPanel> Rewards() { return Panel<RecordingRewardPanel>(); }
    // Won levels of a day, counted as the game flow counts a won daily deal.
    void Win(const DateTime& day, int levels) {
        auto module = Module();
        for (int i = 0; i < levels; ++i) {
            module->ContinueChallenge(day);
            module->PassChallenge();
        }
    }
    // The steps the wins above raised, as when the calendar had already shown them.
    void Settled() {
        Record()->animFlags = {};
        while (Record()->NeedShowWinLevelGift())
            Record()->ClearPendingWinLevelGift();
    }
    // Opens the calendar and steps until its cells are in place.
    std::shared_ptr<DailyChallengePanel> OpenCalendar() {
        auto panel = Open<DailyChallengePanel>();
        EXPECT_TRUE(panel && StepUntil([&] { return panel->isAllDayitemLoaded(); }));
        app->StepFrames(40);
        return panel;
    }
    void Shoot(const std::string& name) {
        auto file = Picture(name + ".png");
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
    }
    // The cell showing that day of the shown month.
    std::shared_ptr<DayItem> Cell(const std::shared_ptr<DailyChallengePanel>& panel, int day) {
        for (const auto& item : panel->dayItemList())
            if (item->date().Month() == Module()->curDate().Month() && item->date().Day() == day) return item;
        return nullptr;
    }
};

}  // namespace

TEST_F(CalendarTest, Pictures) {
    LaunchAt(DateTime(2026, 12, 17, 10, 0, 0));
    for (int day : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12})
        Win(DateTime(2026, 12, day), 3);
    Win(DateTime(2026, 12, 14), 1);
    Win(DateTime(2026, 12, 15), 2);
    Settled();
    auto panel = OpenCalendar();
    ASSERT_TRUE(panel);
    Shoot("dailyChallengePanel_portrait");
    Turn(1280, 720);
    app->StepFrames(40);
    Shoot("dailyChallengePanel_landscape");
    std::cout << "crown [" << panel->view()->crown_text->GetText() << "] active "
              << panel->view()->crown_text->GetGameObject()->ActiveInHierarchy() << "\n";
}
