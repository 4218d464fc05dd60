// The demo gallery rendered headless, and driven through the harness by object paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/render_system.h"
#include "tests/support/test_app.h"
#include "tests/support/ui_demo.h"

using namespace engine;
using testing_support::TestApp;

namespace {
// Binary mode keeps the bytes exactly as written. A file that can't be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(DemoGallery, RendersTheSamePictureEveryRun) {
    auto dir = testing_support::MakeTempDir();
    std::vector<std::string> pictures;
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own app and scene, so both pictures are taken after the same three
        // frames from a fresh start.
        TestApp t;
        auto demo = testing_support::BuildDemoScene();
        t.StepFrames(3);
        std::string file = dir + "/demo" + std::to_string(run) + ".png";
        ASSERT_TRUE(t.Screenshot(file));
        pictures.push_back(ReadFile(file));
        EXPECT_EQ(t.PixelAt(4, 1276), 0x185C38FFu);  // the main camera's background
        auto at = t.ScreenPointOf("Canvas/Panel/Button");
        ASSERT_TRUE(at);
        EXPECT_EQ(t.PixelAt(static_cast<int>(at->x) - 100, static_cast<int>(at->y)), 0x3C82DCFFu);
        EXPECT_EQ(t.Logs().Count(LogLevel::Warning), 0);
        // Only the first run's picture is kept, since the second must equal it. Without the
        // overwrite option, copy_file would report an error when an earlier copy exists.
        if (std::string keep = testing_support::KeptScreenshotDir(); !keep.empty() && run == 0)
            std::filesystem::copy_file(file, keep + "/demo.png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // Two failed reads would give two equal empty strings, so the size check is what gives the
    // comparison below its meaning.
    EXPECT_GT(pictures[0].size(), 1000u);
    EXPECT_EQ(pictures[0], pictures[1]);
    std::filesystem::remove_all(dir);
}

TEST(DemoGallery, TakesClicksAndDragsByPath) {
    TestApp t;
    auto demo = testing_support::BuildDemoScene();
    t.StepFrames(2);
    EXPECT_EQ(t.TextOf("Canvas/Panel/Button/Label"), "Deal");
    ASSERT_TRUE(t.Click("Canvas/Panel/Button"));
    EXPECT_EQ(*demo.clicks, 1);
    ASSERT_TRUE(t.Click("Canvas/Panel/Toggles/Toggle2"));
    EXPECT_FALSE(demo.toggles[0]->IsOn());
    EXPECT_TRUE(demo.toggles[2]->IsOn());
    EXPECT_FALSE(t.Click("Canvas/Panel/Nothing"));

    auto row = t.ScreenPointOf("Canvas/Panel/Scroll/Viewport/Content/Row3");
    ASSERT_TRUE(row);
    float before = demo.scroll->VerticalNormalizedPosition();
    // The drag goes 200 pixels up, which moves the list towards its end. The normalized position
    // is 1 at the top, so it has to fall.
    t.Drag(*row, *row + Vector2{0, 200});
    t.StepFrames(60);
    EXPECT_LT(demo.scroll->VerticalNormalizedPosition(), before);
    EXPECT_EQ(*demo.clicks, 1);

    // Drawing follows: the dragged list is drawn again, the unchanged frame after it is not.
    auto& render = t.App().Service<RenderSystem>();
    // The list must have come to rest before the count is taken, or the next three frames would
    // still redraw it.
    t.StepFrames(120);
    auto drawn = render.GetStats().framesDrawn;
    t.StepFrames(3);
    EXPECT_EQ(render.GetStats().framesDrawn, drawn);
}
