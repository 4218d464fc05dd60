// A whole win in a window: a saved main deal with every card on the foundations (its last move saved, the
// program gone before the win) is won at the launch, and the win show plays with quick frames. The program's
// --frame-times lines give each frame's processor time; the show's frames lie between its start and end.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/window_run.h"

namespace {

using testing_support::StartProgram;
using testing_support::VirtualDisplay;

// Bounds that hold on a loaded machine; a sanitizer build's frames cost several times more. The aim is a
// slowest frame within 16.7 ms.
#ifdef __SANITIZE_ADDRESS__
constexpr double kScale = 8;
#else
constexpr double kScale = 1;
#endif
constexpr double kSlowestMs = 100 * kScale;
constexpr double kMedianMs = 16.7 * kScale;

// The saved main deal: the four suits complete on the foundations, nothing left on the table.
std::string WonDeal() {
    std::string slots;
    for (int suit = 0; suit < 4; ++suit) {
        slots += suit ? ",{\"list\":[" : "{\"list\":[";
        for (int rank = 1; rank <= 13; ++rank)
            slots += (rank > 1 ? "," : "") + std::to_string(suit * 100 + rank);
        slots += "]}";
    }
    std::string sites;
    for (int i = 0; i < 7; ++i)
        sites += i ? ",{\"list\":[]}" : "{\"list\":[]}";
    return R"({"_mode":0,"_scoreMode":1,"_layoutId":246,"_siteCardList":[)" +
           sites + R"(],"_slotList":[)" + slots +
           R"(],"_deckList":[],"_drawList":[],"score":40,"time":95.0,"step":60})";
}

// Processor times of the frames logged between the show's start and end lines.
std::vector<double> ShowFrameTimes(const std::string& output) {
    std::vector<double> ms;
    std::istringstream lines(output);
    bool inShow = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Win animation ended") != std::string::npos) break;
        if (line.find("Win animation") != std::string::npos && line.find("started") != std::string::npos)
            inShow = true;
        long long frame = 0;
        double t = 0;
        if (inShow &&
            std::sscanf(line.c_str(), "[info] Frame %lld: %lf ms of processor time", &frame, &t) == 2)
            ms.push_back(t);
    }
    return ms;
}

TEST(WinShowWindow, AWonDealPlaysItsWinShowWithQuickFrames) {
    if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: the window is not tested";
    auto run = StartProgram(false, {"--frame-times"}, true, WonDeal());
    ASSERT_FALSE(run->display->Name().empty()) << run->display->Output();
    ASSERT_TRUE(run->program && run->program->Started());
    ASSERT_TRUE(run->program->WaitForText("Win animation ended", 120)) << run->program->Output();
    const std::string& out = run->program->Output();
    EXPECT_EQ(out.find("LoadByLayout"), std::string::npos) << "the saved deal was not resumed\n" << out;

    auto ms = ShowFrameTimes(out);
    ASSERT_GT(ms.size(), 60u) << "a show of a second or more\n" << out;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2], p95 = ms[ms.size() * 95 / 100], slowest = ms.back();
    const auto over = std::count_if(ms.begin(), ms.end(), [](double t) { return t > 16.7; });
    const bool fireworks = out.find("Win animation fireworks started") != std::string::npos;
    std::printf(
        "win show (%s): %zu frames, processor time per frame: median %.2f ms, p95 %.2f ms, max %.2f ms, %td "
        "over 16.7 ms\n",
        fireworks ? "fireworks" : "dash", ms.size(), median, p95, slowest, over);
    RecordProperty("frames", static_cast<int>(ms.size()));
    RecordProperty("median_ms", std::to_string(median));
    RecordProperty("p95_ms", std::to_string(p95));
    RecordProperty("max_ms", std::to_string(slowest));
    EXPECT_LT(slowest, kSlowestMs);
    EXPECT_LT(median, kMedianMs);

    run->program->Signal(SIGTERM);
    EXPECT_EQ(run->program->Wait(30), 0) << run->program->Output();
}

}  // namespace
