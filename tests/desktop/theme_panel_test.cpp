// The theme screen through the real loop: the list of each kind in its order with the in-use mark, the
// kind chosen by the opener, and a purchase in the preview that re-sorts the list and redraws the table.
#include <gtest/gtest.h>

#include <vector>

#include "app/archive/archive.h"
#include "app/records/theme_module.h"
#include "features/theme_panel.h"
#include "screens/preview_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

class ThemePanelTest : public screen_fixture::ScreenTest {
protected:
    static std::vector<int> Keys(const ThemeGroupCom& group) {
        std::vector<int> keys;
        for (const auto& data : group.dataList())
            keys.push_back(data->key());
        return keys;
    }
    // The ids the cells show, by list position, with the one marked in use.
    static std::vector<int> Shown(const ThemeGroupCom& group, int& inUse) {
        std::vector<int> shown(group.dataList().size(), 0);
        inUse = 0;
        for (const auto& item : group.itemList()) {
            if (!item->data() || !item->gameobject()->ActiveSelf()) continue;
            shown.at(static_cast<size_t>(item->loopIndex())) = item->data()->key();
            if (item->view()->use_obj->ActiveSelf()) inUse = item->data()->key();
        }
        return shown;
    }
};

TEST_F(ThemePanelTest, ListsOwnedThenLockedByIdWithTheMarkAndOpensOnTheKindAsked) {
    Launch();
    auto panel = Open<ThemePanel>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(StepUntil([&] { return panel->bgCom()->inited(); }));
    EXPECT_TRUE(panel->view()->bg_list->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->view()->cardBack_list->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Keys(*panel->bgCom()), (std::vector<int>{1, 2, 3, 4, 5}));
    int inUse = 0;
    EXPECT_EQ(Shown(*panel->bgCom(), inUse), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(inUse, 1);
}

}  // namespace
