// The splash video of the built first scene decodes each picture when it is first shown and lets it go when
// the next one is, so the launch never holds the whole clip.
#include <gtest/gtest.h>

#include <string>

#include "framework/launch/z_launch_video.h"
#include "tests/desktop/launch_fixture.h"

namespace {

class LaunchVideoTest : public launch_fixture::LaunchTest {};

std::string Frame(int i) {
    return "Assets/ZBundles/Textures/splash/splash_" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
           ".png";
}

TEST_F(LaunchVideoTest, DecodesEachPictureWhenItIsShown) {
    Start();
    InstallGame();
    ASSERT_FALSE(Loader().LoadScene("Assets/Scenes/Launch.scene").empty());
    app->StepFrames(1);
    EXPECT_EQ(Loader().ReadCount(Frame(0)), 1);
    for (int i = 1; i < 15; ++i)
        EXPECT_EQ(Loader().ReadCount(Frame(i)), 0) << i;
    // Half way through the 1.5 s clip: the pictures shown so far were read once, the earlier ones let go.
    app->StepFrames(45);
    EXPECT_EQ(Loader().ReadCount(Frame(7)), 1);
    EXPECT_EQ(Loader().RefCount(Frame(7)), 1);
    EXPECT_EQ(Loader().RefCount(Frame(0)), 0);
    EXPECT_EQ(Loader().ReadCount(Frame(10)), 0);
    app->StepFrames(60);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Loader().ReadCount(Frame(i)), 1) << i;
    EXPECT_FALSE(app->Scene().Find("LaunchManager/LaunchVideo")) << "the splash ended";
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Loader().RefCount(Frame(i)), 0) << i;
    EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
}

}  // namespace
