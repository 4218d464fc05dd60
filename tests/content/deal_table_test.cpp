// The committed deal table source keeps the measured win rates beside each layout; the difficulty is made
// from them, so a layout that is won more often is never rated harder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Layout {
    int key = 0;
    int difficulty = 0;
    double draw1 = 0, draw3 = 0;
};

std::vector<Layout> ReadSource(std::string& header) {
    std::ifstream in(std::string(SOLITAIRE_SOURCE_DIR) + "/content/sheets/LevelLayout.tsv");
    std::vector<Layout> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header.empty()) {
            header = line;
            continue;
        }
        std::istringstream cells(line);
        std::string layout;
        Layout row;
        cells >> row.key >> row.difficulty >> layout >> row.draw1 >> row.draw3;
        EXPECT_TRUE(cells) << line;
        rows.push_back(row);
    }
    return rows;
}

TEST(DealTable, DifficultyFollowsTheMeasuredWinRates) {
    std::string header;
    std::vector<Layout> rows = ReadSource(header);
    ASSERT_GE(rows.size(), 300u);
    EXPECT_NE(header.find("winRateDraw1:note<float>\twinRateDraw3:note<float>"), std::string::npos) << header;
    for (const auto& row : rows) {
        EXPECT_TRUE(row.draw1 >= 0.5 && row.draw1 <= 1 && row.draw3 >= 0 && row.draw3 <= 1) << row.key;
        EXPECT_TRUE(row.difficulty >= 10 && row.difficulty <= 100 && row.difficulty % 10 == 0) << row.key;
    }
    auto rate = [](const Layout& l) { return (l.draw1 + l.draw3) / 2; };
    std::sort(rows.begin(), rows.end(), [&](const Layout& a, const Layout& b) { return rate(a) > rate(b); });
    for (size_t i = 1; i < rows.size(); ++i) {
        // The rates are written to three places; the difficulty was made from the unrounded ones.
        if (rate(rows[i - 1]) > rate(rows[i]) + 0.002) {
            EXPECT_LE(rows[i - 1].difficulty, rows[i].difficulty) << rows[i - 1].key << " " << rows[i].key;
        }
    }
    EXPECT_LT(rows.front().difficulty, rows.back().difficulty);
}

}  // namespace
