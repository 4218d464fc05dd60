// Cameras, the camera stack, drawing order, redraw of what changed, bad placements and screenshots.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_app.h"
#include "tests/support/ui_demo.h"

using namespace engine;
using testing_support::MakeTexture;
using testing_support::SpriteOf;
using testing_support::TestApp;

namespace {

constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0x00FF00FFu, kBlue = 0x0000FFFFu;

Ref<Camera> MakeCamera(const std::string& name, Vector3 position, float size = 6.4f) {
    auto go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    auto cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);  // 720x1280: 100 pixels per unit
    return cam;
}

// A solid square sprite of 1 x 1 unit (100 pixels per unit).
struct Square {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Sprite> sprite;
    explicit Square(uint32_t rgba, const std::string& name = "square") {
        texture = MakeTexture(
            100, 100, [rgba](int, int) { return rgba; }, name);
        sprite = SpriteOf(texture, 100);
        sprite->name = name;
    }
};

Ref<SpriteRenderer> Place(const Square& s, Vector3 at, int order = 0,
                          const Ref<GameObject>& parent = nullptr) {
    auto go = GameObject::Create("sprite", parent);
    go->GetTransform()->SetPosition(at);
    auto sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(s.sprite);
    sr->SetSortingOrder(order);
    return sr;
}

}  // namespace

TEST(Camera, ConvertsBetweenWorldScreenAndViewport) {
    TestApp t;  // 720 x 1280
    auto cam = MakeCamera("cam", {2, 1, -10}, 5);
    float halfW = 5 * 720.0f / 1280.0f;
    struct Case {
        Vector3 world, screen;
    } cases[] = {
        {{2, 1, 0}, {360, 640, 10}},
        {{2 + halfW, 6, 0}, {720, 1280, 10}},
        {{2 - halfW, -4, 5}, {0, 0, 15}},
    };
    for (auto& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4);
        Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vector3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.screen.x / 720, 1e-5);
        Vector3 back = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
    }
    Ray ray = cam->ScreenPointToRay({720, 0, 0});
    EXPECT_NEAR(ray.origin.x, 2 + halfW, 1e-4);
    EXPECT_NEAR(ray.origin.z, -10 + cam->NearClipPlane(), 1e-4);
    EXPECT_EQ(ray.direction, (Vector3{0, 0, 1}));
    // A camera turned about its view axis turns what it sees.
    cam->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    Vector3 s = cam->WorldToScreenPoint({2, 2, 0});  // one unit above the centre appears to the right
    EXPECT_NEAR(s.x, 360 + 128, 1e-2);
    EXPECT_NEAR(s.y, 640, 1e-2);
}

TEST(CameraStack, InsertsRemovesAndIndexes) {
    TestApp t;
    auto base = MakeCamera("base", {});
    auto a = MakeCamera("a", {}), b = MakeCamera("b", {}), c = MakeCamera("c", {});
    auto& stack = base->Stack();
    stack.Add(a);
    stack.InsertFirst(b);
    stack.Insert(1, c);
    stack.Add(a);  // already there: not added twice
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_EQ(stack.IndexOf(b), 0);
    EXPECT_EQ(stack.IndexOf(c), 1);
    EXPECT_EQ(stack.IndexOf(a), 2);
    EXPECT_EQ(stack.IndexOf(nullptr), -1);
    stack.Insert(99, MakeCamera("d", {}));  // clamped to the end
    EXPECT_EQ(stack.Count(), 4);
    stack.Remove(c);
    EXPECT_EQ(stack.IndexOf(c), -1);
    EXPECT_EQ(stack.IndexOf(a), 1);
    DestroyImmediate(b->GetGameObject());  // a destroyed camera leaves the stack
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.IndexOf(a), 0);
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
}

TEST(Drawing, CamerasStackAndSortInOrder) {
    TestApp t;
    Square red(kRed), green(kGreen), blue(kBlue);
    auto back = MakeCamera("back", {0, 0, -10});
    back->SetBackgroundColor(Color::FromBytes(0, 0, 0));
    auto front = MakeCamera("front", {100, 0, -10});  // a higher depth: drawn later, over the first
    front->SetDepth(1);
    front->SetClearFlags(CameraClearFlags::Depth);
    front->SetCullingMask(1u << 3);
    auto overlay = MakeCamera("overlay", {200, 0, -10});
    overlay->SetRenderType(CameraRenderType::Overlay);
    overlay->SetCullingMask(1u << 4);
    back->Stack().Add(overlay);  // draws right after "back", before "front"

    back->SetCullingMask(1u << 0);
    Place(red, {-3, 5, 0}, 5);
    Place(green, {-3, 5, 0}, 2);             // lower order: under red
    Place(blue, {-3, 5, 30}, 9);             // higher order but beyond nothing: drawn on top
    auto far = Place(green, {0, 5, 2000});   // past the far plane: not drawn
    auto behind = Place(blue, {2, 5, -99});  // behind the camera: not drawn
    auto hidden = Place(red, {2, 3, 0});
    hidden->GetGameObject()->SetLayer(7);  // no camera sees layer 7
    // A sorting group lifts its renderers as a unit above an order-5 sprite.
    auto group = GameObject::Create("group");
    group->AddComponent<SortingGroup>()->SetSortingOrder(10);
    Place(red, {0, 0, 0}, 5);
    Place(green, {0.2f, 0, 0}, -1, group);
    // One square for each other camera.
    auto onFront = Place(blue, {100 - 3, -5, 0});
    onFront->GetGameObject()->SetLayer(3);
    auto onOverlay = Place(green, {200 - 3, -5, 0});
    onOverlay->GetGameObject()->SetLayer(4);
    auto besideFront = Place(green, {200 - 1, -5, 0});
    besideFront->GetGameObject()->SetLayer(4);
    t.StepFrames(1);

    EXPECT_EQ(t.PixelAt(60, 1140), kBlue);  // the order-9 square over red and green
    EXPECT_EQ(t.PixelAt(60, 1100), kBlue);
    EXPECT_EQ(t.PixelAt(560, 1140), 0x000000FFu);  // nothing where the far and behind squares would be
    EXPECT_EQ(t.PixelAt(560, 940), 0x000000FFu);   // the layer-7 square
    EXPECT_EQ(t.PixelAt(370, 640), kGreen);        // the group's sprite over the order-5 red one
    EXPECT_EQ(t.PixelAt(60, 140), kBlue);          // "front" over the overlay of "back"
    EXPECT_EQ(t.PixelAt(260, 140), kGreen);        // the overlay's square where "front" draws nothing
}

TEST(Drawing, AFrameThatChangedNothingDrawsNothing) {
    TestApp t;
    Square red(kRed);
    auto cam = MakeCamera("cam", {0, 0, -10});
    auto sprite = Place(red, {0, 0, 0});
    auto other = Place(red, {-2, 4, 0});
    auto& render = t.App().Service<RenderSystem>();
    t.StepFrames(2);
    auto before = render.GetStats();
    t.StepFrames(5);
    EXPECT_EQ(render.GetStats().framesComposed, before.framesComposed);
    EXPECT_EQ(render.GetStats().framesDrawn, before.framesDrawn);

    // A move redraws the tiles the sprite left and entered, not the screen.
    sprite->GetTransform()->SetPosition({0.5f, 0, 0});
    t.StepFrames(1);
    EXPECT_EQ(render.GetStats().framesDrawn, before.framesDrawn + 1);
    EXPECT_LT(render.GetStats().pixelsRedrawn, 720 * 1280 / 10);
    EXPECT_EQ(t.PixelAt(360 + 90, 640), kRed);
    EXPECT_EQ(t.PixelAt(360 - 40, 640), t.PixelAt(0, 0));  // the old place shows the background again

    // Changes no transform reports: sibling order, colour, a texture that goes away.
    Square blue(kBlue, "blueSquare"), white(0xFFFFFFFFu);
    auto a = Place(blue, {3, -3, 0}), b = Place(white, {3, -3, 0});  // equal order and depth: b drawn after a
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(660, 340), 0xFFFFFFFFu);
    b->GetGameObject()->SetAsFirstSibling();  // roots reordered: a is now drawn after b
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(660, 340), 0xFFFFFFFFu) << "order among equals follows creation, not siblings";
    b->SetColor({0, 1, 0, 1});
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(660, 340), kGreen);
    b->SetEnabled(false);
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(660, 340), kBlue);
    blue.texture.reset();  // its atlas unloaded
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(660, 340), t.PixelAt(0, 0));
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "Sprite texture of blueSquare is missing"));
    (void)other;
}

TEST(Drawing, DegeneratePlacementsDrawNothingAndMissingPicturesWarnOnce) {
    TestApp t;
    Square red(kRed);
    MakeCamera("cam", {0, 0, -10});
    auto nan = Place(red, {NAN, 0, 0});
    auto zero = Place(red, {-2, 0, 0});
    zero->GetTransform()->SetLocalScale({0, 1, 1});
    auto tiny = Place(red, {2, 0, 0});
    tiny->SetDrawMode(SpriteDrawMode::Sliced);
    tiny->SetSize({-1, 1});
    auto good = Place(red, {0, -4, 0});
    auto lost = std::make_shared<Sprite>(*red.sprite);
    lost->name = "lostSprite";
    lost->texture.reset();
    Place(red, {0, 4, 0})->SetSprite(lost);
    Place(red, {1, 4, 0})->SetSprite(lost);
    t.StepFrames(2);
    EXPECT_EQ(t.PixelAt(360, 640), t.PixelAt(0, 0));
    EXPECT_EQ(t.PixelAt(160, 640), t.PixelAt(0, 0));
    EXPECT_EQ(t.PixelAt(360, 240), kRed);
    int warnings = 0;
    for (auto& line : t.Logs().Lines())
        if (line.text.find("lostSprite") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(t.Logs().Count(LogLevel::Error), 0);
}

TEST(Drawing, SurvivesTheRendererBeingReplaced) {
    TestApp t;
    Square red(kRed);
    MakeCamera("cam", {0, 0, -10});
    Place(red, {0, 0, 0});
    t.StepFrames(1);
    // A resize makes a new headless renderer; the old one's textures must not be used again.
    t.App().SetScreenSize(640, 1280);
    t.StepFrames(2);
    EXPECT_EQ(t.PixelAt(320, 640), kRed);
    t.App().SetScreenSize(720, 1280);
    t.StepFrames(2);
    EXPECT_EQ(t.PixelAt(360, 640), kRed);
}

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(Screenshot, TheProgramWritesTheFrameAsked) {
    auto dir = testing_support::MakeTempDir();
    std::string png = dir + "/shot.png";
    std::string cmd = std::string(SOLITAIRE_BINARY) + " --headless --frames 3 --at-frame 2 --screenshot " +
                      png + " --data-dir " + dir;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string bytes = ReadFile(png);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");

    // A picture that cannot be written fails the run.
    std::filesystem::create_directories(dir + "/taken");
    std::ofstream(dir + "/blocker") << "a file, not a folder";
    for (std::string bad : {dir + "/blocker/shot.png", dir + "/taken"}) {
        cmd = std::string(SOLITAIRE_BINARY) + " --headless --frames 3 --at-frame 2 --screenshot " + bad +
              " --data-dir " + dir + " 2>/dev/null";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << bad;
        EXPECT_NE(WEXITSTATUS(status), 0) << bad;
    }
    std::filesystem::remove_all(dir);
}

TEST(Screenshot, OptionsAreCheckedOnTheCommandLine) {
    auto cl = CommandLine::Parse({"--frames", "30", "--screenshot", "a.png"});
    ASSERT_TRUE(cl.ok);
    EXPECT_EQ(cl.config.screenshotAtFrame, 30);  // the last frame by default
    cl = CommandLine::Parse({"--screenshot", "a.png", "--at-frame", "4", "--safe-area", "0,60,720,1160"});
    ASSERT_TRUE(cl.ok);
    EXPECT_EQ(cl.config.screenshotAtFrame, 4);
    EXPECT_EQ(cl.config.safeArea, (std::array<int, 4>{0, 60, 720, 1160}));
    for (auto bad :
         std::vector<std::vector<std::string>>{{"--screenshot"},
                                               {"--at-frame", "0"},
                                               {"--at-frame", "3"},
                                               {"--frames", "2", "--screenshot", "a.png", "--at-frame", "3"},
                                               {"--frames", "0", "--screenshot", "a.png"},
                                               {"--safe-area", "1,2,3"},
                                               {"--safe-area", "0,0,0,10"},
                                               {"--safe-area", "a,b,c,d"}})
        EXPECT_FALSE(CommandLine::Parse(bad).ok) << bad[0];
}
