// The shared helpers: the shuffle that moves every element, colour tags, show-and-hide, Bezier points, the
// screen class, reward icons, canvas order, and the animation and flight routines on the entry object.
#include "app/utilities/my_tools.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/utilities/list_extend.h"
#include "app/utilities/string_extend.h"
#include "engine/ui/canvas.h"
#include "tests/app/archive_fixture.h"

using solitaire::ListExtend;
using solitaire::MyTools;
using testing_support::TestApp;

// RandomSort leaves lists of one or two elements as they are, so {1, 2} stays in order. From three
// elements on, no element may stay at its index. The fixed seed makes the draws repeat from run to
// run.
TEST(MyToolsTest, RandomSortMovesEveryElementOfListsOfThreeOrMore) {
    engine::Random::Global().Seed(3);
    std::vector<int> two = {1, 2};
    std::vector<int> one = {7};
    ListExtend::RandomSort(two);
    ListExtend::RandomSort(one);
    EXPECT_EQ(two, (std::vector<int>{1, 2}));
    EXPECT_EQ(one, (std::vector<int>{7}));

    // The set gathers the distinct results of 50 shuffles. Of the six orders of {1, 2, 3}, two
    // leave no number in its old place: {2, 3, 1} and {3, 1, 2}. Equality therefore shows both
    // that neither is left out and that no other order turns up.
    std::set<std::vector<int>> threes;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> list = {1, 2, 3};
        ListExtend::RandomSort(list);
        threes.insert(list);
    }
    EXPECT_EQ(threes, (std::set<std::vector<int>>{{2, 3, 1}, {3, 1, 2}}));

    for (int i = 0; i < 20; ++i) {
        // Each card starts with its index as its value, so deck[k] != k means that card k has
        // moved. The set of 52 distinct values afterwards shows that no card was lost or doubled
        // by the swaps.
        std::vector<int> deck(52);
        for (int k = 0; k < 52; ++k)
            deck[static_cast<size_t>(k)] = k;
        ListExtend::RandomSort(deck);
        for (int k = 0; k < 52; ++k)
            EXPECT_NE(deck[static_cast<size_t>(k)], k);
        EXPECT_EQ(std::set<int>(deck.begin(), deck.end()).size(), 52u);
    }
}

TEST(MyToolsTest, ColourTagsAndAlpha) {
    // The tag carries no alpha: 0.5 in the fourth place leaves #FF0000 unchanged.
    EXPECT_EQ(solitaire::StringExtend::Color("Win", {1, 0, 0, 0.5f}), "<color=#FF0000>Win</color>");
    // Channels are clamped and then rounded to a byte: 0.5 x 255 = 127.5 becomes 80 in hex, 2.0
    // becomes FF and -1.0 becomes 00. Empty text still gets its pair of tags.
    EXPECT_EQ(solitaire::StringExtend::Color("", {0.5f, 2.0f, -1.0f, 1}), "<color=#80FF00></color>");
    EXPECT_EQ(solitaire::ColorExtend::Alpha({0.1f, 0.2f, 0.3f, 1}, 0.4f),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(MyToolsTest, BinomialRowsAndBezierPoints) {
    // The argument is the number of entries in the row, not the power: 4 gives 1, 3, 3, 1, the
    // weights for four control points. Zero gives an empty row.
    EXPECT_EQ(MyTools::CountPascalTriangle(1), (std::vector<int>{1}));
    EXPECT_EQ(MyTools::CountPascalTriangle(2), (std::vector<int>{1, 1}));
    EXPECT_EQ(MyTools::CountPascalTriangle(4), (std::vector<int>{1, 3, 3, 1}));
    EXPECT_TRUE(MyTools::CountPascalTriangle(0).empty());
    const std::vector<engine::Vector2> points = {{0, 0}, {1, 2}, {2, 0}};
    EXPECT_EQ(MyTools::GetBesierPoint(nullptr, points, 0), engine::Vector2(0, 0));
    // At 0.5 the three points weigh 1/4, 1/2 and 1/4, so x = 0 + 0.5 + 0.5 = 1 and y = 0 + 1 + 0 =
    // 1. The curve meets only its end points, here at 0 and 1, and passes below the middle point
    // (1, 2).
    EXPECT_EQ(MyTools::GetBesierPoint(nullptr, points, 0.5f), engine::Vector2(1, 1));
    EXPECT_EQ(MyTools::GetBesierPoint(nullptr, points, 1), engine::Vector2(2, 0));
}

class MyToolsAppTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        Zanvo::Z::Reset();
        archive_fixture::RegisterSheets();
    }
    void TearDown() override {
        Zanvo::Z::Reset();
        engine::Log::SetStderr(true);
    }
};

TEST_F(MyToolsAppTest, TheScreenClassIconsAndCanvasOrder) {
    testing_support::TestAppOptions options;
    options.width = options.height = 800;
    TestApp square(options);
    // With equal width and height the screen counts as portrait.
    EXPECT_EQ(MyTools::GetNowScreenType(), engine::ScreenOrientation::Portrait);
    auto archive = archive_fixture::Launch(square);
    EXPECT_EQ(MyTools::getIconPath(2, 10001, 1), "");
    EXPECT_EQ(MyTools::getIconPath(0, 10003, 1), "");
    EXPECT_EQ(MyTools::getIconPath(1, 2, 99), "");

    auto object = engine::GameObject::Create("Icon");
    MyTools::addCanvasOrder(object, 30);
    // The second call reuses the canvas the first one added and replaces its order: one canvas
    // remains, with 31 and not 30 + 31.
    MyTools::addCanvasOrder(object, 31);
    EXPECT_EQ(object->GetComponents<engine::Canvas>().size(), 1u);
    EXPECT_EQ(object->GetComponent<engine::Canvas>()->SortingOrder(), 31);

    object->SetActive(false);
    solitaire::GameObjectExtend::ActiveSelf(object, false);
    EXPECT_FALSE(object->ActiveSelf());
    solitaire::GameObjectExtend::ActiveSelf(object, true);
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(MyToolsAppTest, AnimationCallbacksComeAfterTheClipAndNotForAnObjectHiddenMeanwhile) {
    TestApp app;
    archive_fixture::Launch(app);
    auto object = engine::GameObject::Create("Anim");
    auto animator = object->AddComponent<engine::Animator>();
    int calls = 0;
    EXPECT_EQ(MyTools::PlayAnimarion(animator, "missing", [&] { ++calls; }), 0.0f);
    // The callback never runs inside the call, even for a clip of length 0. It comes with the next
    // frame, and the animator is disabled by then.
    EXPECT_EQ(calls, 0);
    app.StepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(animator->Enabled());

    MyTools::PlayAnimarion(animator, "missing", [&] { ++calls; });
    // Hiding the object before the frame in which the clip would end drops the callback, so calls
    // stays at 1. The animator, which the second play enabled again, also stays enabled.
    object->SetActive(false);
    app.StepFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(animator->Enabled());
}

TEST_F(MyToolsAppTest, AFlightArrivesInTheFrameItsTimeIsUp) {
    TestApp app;
    archive_fixture::Launch(app);
    auto start = engine::GameObject::Create("Start")->GetTransform();
    auto target = engine::GameObject::Create("Target")->GetTransform();
    start->SetPosition({0, 0, 3});
    target->SetPosition({2, 1, 0});
    int arrived = 0;
    auto entry = Zanvo::ZEntry::instance();
    // The flight lasts one second, which is 60 steps of the test app. The last argument is the
    // scale that the moving object ends with.
    entry->StartRoutine(MyTools::IE_Move(
        1.0f, start, target, [&] { ++arrived; }, 0.5f));
    EXPECT_EQ(start->Position(), (engine::Vector3{0, 0, 3}));
    app.StepFrames(30);
    EXPECT_EQ(arrived, 0);
    // Halfway, on the arc above the higher end.
    EXPECT_NEAR(start->Position().x, 1.0f, 0.05f);
    EXPECT_GT(start->Position().y, 1.0f);
    // The flight moves in x and y only: z stays at the start's 3 although the target's is 0, so
    // the arrival point is {2, 1, 3}.
    EXPECT_EQ(start->Position().z, 3.0f);
    app.StepFrames(30);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(start->Position(), (engine::Vector3{2, 1, 3}));
    // The scale tween runs on the tween clock, which starts its count a frame later.
    app.StepFrames(2);
    EXPECT_NEAR(start->LocalScale().x, 0.5f, 1e-4);
}
