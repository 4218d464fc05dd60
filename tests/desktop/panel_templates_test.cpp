// The panel templates of the content: every panel of the registry opens from its template with both views
// and every sprite its collectors name, without an error, in portrait and after a turn to landscape; and
// pictures of the launch panel with its loading bar in both orientations.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/records/theme_module.h"
#include "app/ui/launch_panel.h"
#include "engine/assets/asset_loader.h"
#include "engine/ui/image.h"
#include "framework/core/z_state_machine.h"
#include "framework/launch/z_progress_state.h"
#include "framework/objects/z_sprite_atlas_collector.h"
#include "framework/ui/z_view.h"
#include "screens/common_reward_panel.h"
#include "screens/dialog_panel.h"
#include "screens/preview_panel.h"
#include "screens/rate_us_panel.h"
#include "screens/win_panel.h"
#include "sdk/operations/kzops_item.h"
#include "tests/desktop/panel_fixture.h"

using panel_fixture::GameUI;
using panel_fixture::Screen;
using namespace solitaire;
using testing_support::TestApp;

namespace {

// The images of the object's collectors that have no sprite.
std::string ImagesWithoutSprite(const engine::Ref<engine::GameObject>& go) {
    std::string missing;
    for (auto& collector : go->GetComponentsInChildren<Zanvo::ZSpriteAtlasCollector>(true))
        for (size_t i = 0; i < collector->images.size(); ++i)
            if (auto image = collector->images[i]; !image || !image->GetSprite())
                missing +=
                    " " + (i < collector->imageSpriteNames.size() ? collector->imageSpriteNames[i] : "?");
    return missing;
}

std::filesystem::path Picture(const std::string& name) {
    return std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path() / name;
}

}  // namespace

TEST(PanelTemplates, EveryPanelOpensWithBothViewsAndItsSprites) {
    TestApp app(Screen(720, 1280));
    GameUI ui(app);
    ui.Start();
    app.StepFrames(1);
    std::vector<Zanvo::ZPanel::Ptr> panels;
    // The dialog opens for a request.
    DialogPanel::ShowDialog(DialogArg::ErrorDialog());
    for (const auto& make : UIModule::PanelRegistry()) {
        auto type = make()->GetZType();
        auto panel = ui.UI()->GetPanel(type);
        ASSERT_TRUE(panel) << type.FullName();
        if (type == Zanvo::ZType::Of<LaunchPanel>()) continue;
        // The rating prompt opens with its operations item.
        Zanvo::ZPanelArgs args;
        if (type == Zanvo::ZType::Of<RateUsPanel>())
            args.emplace_back(std::make_shared<Kuzo::KZOPSItem>("pop_lvStart", nullptr));
        // The victory screen and the reward display open with their arguments.
        if (type == Zanvo::ZType::Of<WinPanel>()) args.emplace_back(WinArgStruct{});
        if (type == Zanvo::ZType::Of<CommonRewardPanel>())
            args.emplace_back(std::make_shared<CommonRewardArgs>(
                EGetRewardFrom::LevelUpdate, std::vector<RewardDataUnit>{}, nullptr, 0, ""));
        // The theme preview opens with its argument (here without a theme: these sheets have no pictures).
        if (type == Zanvo::ZType::Of<PreviewPanel>())
            args.emplace_back(std::make_shared<PreviewArg>(
                EThemeType::CardBack, ThemeModule::ThemeDataDict(EThemeType::CardBack), nullptr, nullptr));
        ui.UI()->OpenPanel(panel, true, nullptr, args);
        ASSERT_TRUE(ui.StepUntil([&] { return panel->isOpened() && !panel->requestOpened(); }))
            << type.FullName();
        auto go = panel->gameobject();
        auto portrait = go->Find("portrait"), landscape = go->Find("landscape");
        ASSERT_TRUE(portrait && landscape) << type.FullName();
        EXPECT_TRUE(portrait->GetComponent<Zanvo::ZView>()) << type.FullName();
        EXPECT_TRUE(landscape->GetComponent<Zanvo::ZView>()) << type.FullName();
        EXPECT_TRUE(portrait->ActiveSelf()) << type.FullName();
        EXPECT_FALSE(landscape->ActiveSelf()) << type.FullName();
        EXPECT_EQ(ImagesWithoutSprite(go), "") << type.FullName();
        panels.push_back(panel);
    }
    EXPECT_EQ(panels.size(), 18u);
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 0);

    app.App().SetScreenSize(1280, 720);
    app.StepFrames(7);
    for (auto& panel : panels) {
        auto go = panel->gameobject();
        EXPECT_FALSE(go->Find("portrait")->ActiveSelf()) << panel->GetZType().FullName();
        EXPECT_TRUE(go->Find("landscape")->ActiveSelf()) << panel->GetZType().FullName();
    }
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 0);
}

// Issue check: pictures of the launch panel, its bar at 60 %, in portrait and in landscape.
TEST(PanelTemplates, LaunchPanelPictures) {
    TestApp app(Screen(720, 1280));
    GameUI ui(app);
    ui.Start();
    ASSERT_TRUE(ui.Open<LaunchPanel>());
    auto panel = ui.UI()->GetPanel<LaunchPanel>();
    auto view = panel->gameobject()->GetComponent<LaunchPanelView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(ImagesWithoutSprite(panel->gameobject()), "");
    // The launch and this opening decoded only its own small atlas, none of the game's big ones.
    auto& loader = engine::AssetLoader::Get();
    EXPECT_GT(loader.ReadCount("Assets/ZBundles/SpriteAtlas/launch.spriteatlas"), 0);
    EXPECT_EQ(loader.ReadCount("Assets/ZBundles/SpriteAtlas/card.spriteatlas"), 0);
    EXPECT_EQ(loader.ReadCount("Assets/ZBundles/SpriteAtlas/allUI.spriteatlas"), 0);
    // The bar follows the launch state on the game machine.
    Zanvo::Z::GameMachine()->Enter(Zanvo::Make<Zanvo::ZProgressState>(nullptr, 0.6f, 0.6f));
    ASSERT_TRUE(ui.StepUntil([&] { return panel->currentRate() >= 0.6f; }));
    EXPECT_EQ(view->rate_text->GetText(), "60%");
    app.StepFrames(2);
    ASSERT_TRUE(app.Screenshot(Picture("launch_portrait.png").string()));
    // The bar (760 units wide at 18 % of the height, 2/3 of a pixel per unit) is filled to 60 %.
    auto barAt = [&](float share, int centreX, int y) {
        return app.PixelAt(centreX - 253 + int(share * 507), y);
    };
    auto filled = [](uint32_t rgba) { return (rgba >> 24) > 200 && ((rgba >> 8) & 0xFF) < 120; };
    EXPECT_TRUE(filled(barAt(0.4f, 360, 230)));
    EXPECT_FALSE(filled(barAt(0.8f, 360, 230)));

    app.App().SetScreenSize(1280, 720);
    app.StepFrames(7);
    ASSERT_TRUE(app.Screenshot(Picture("launch_landscape.png").string()));
    EXPECT_TRUE(filled(barAt(0.4f, 640, 130)));
    EXPECT_FALSE(filled(barAt(0.8f, 640, 130)));
    std::cout << "launch pictures: " << Picture("launch_portrait.png").string() << ", launch_landscape.png\n";
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 0);
}
