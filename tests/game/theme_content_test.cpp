// The built content against the theme picture names: every face, back and table picture that a row of the
// built theme sheets names is in the card atlas or the catalog. The cards draw every style in
// card_objects_test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/tables/config_tables.h"
#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "framework/entry/z.h"
#include "game/cards/theme_sprites.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"

using namespace solitaire;
using engine::LogLevel;
using testing_support::BuiltAssets;
using testing_support::TestApp;

namespace {

constexpr const char* kCardAtlas = "Assets/ZBundles/SpriteAtlas/card.spriteatlas";

// The built theme sheets registered as the launch registers them, and the card atlas.
struct BuiltThemes {
    explicit BuiltThemes(TestApp& app) : loader(app.App().Service<engine::AssetLoader>()) {
        Zanvo::Z::Reset();
        Zanvo::RegisterConfigTables();
        if (!loader.OpenContent(BuiltAssets())) ADD_FAILURE() << BuiltAssets();
        for (const char* name : {"CardFrontStyle", "CardBackStyle", "GameBg"}) {
            auto handle = loader.LoadAsset<Zanvo::ZSheetData>(std::string("Assets/ZBundles/Configs/") + name +
                                                              ".asset");
            EXPECT_TRUE(handle.Result()) << name;
            Zanvo::Z::CacheSheetData(handle.Result());
            sheets.push_back(handle);
        }
        atlasHandle = loader.LoadAsset<engine::SpriteAtlas>(kCardAtlas);
        atlas = atlasHandle.Result();
        if (!atlas) ADD_FAILURE() << kCardAtlas;
    }
    ~BuiltThemes() {
        atlasHandle.Release();
        for (auto& handle : sheets)
            handle.Release();
        Zanvo::Z::Reset();
    }
    template <class Sheet>
    const auto& Rows() {
        return Zanvo::Z::SheetData<Sheet>()->rows();
    }

    engine::AssetLoader& loader;
    std::vector<engine::AssetHandle<Zanvo::ZSheetData>> sheets;
    engine::AssetHandle<engine::SpriteAtlas> atlasHandle;
    std::shared_ptr<engine::SpriteAtlas> atlas;
};

}  // namespace

TEST(ThemeContent, EveryPictureTheThemeRowsNameIsBuilt) {
    TestApp app;
    BuiltThemes built(app);
    ASSERT_TRUE(built.atlas);
    std::set<std::string> missing;
    auto need = [&](const std::string& name) {
        if (!name.empty() && !built.atlas->GetSprite(name)) missing.insert(name);
    };
    const auto& fronts = built.Rows<Zanvo::CardFrontStyleSheetData>();
    ASSERT_GE(fronts.size(), 2u);
    for (const auto& style : fronts)
        for (int suit = 0; suit < 4; ++suit)
            for (int number = 1; number <= 13; ++number) {
                auto names = ThemeSprites::FaceNames(*style, suit, number);
                for (const auto& name : {names.front, names.num, names.suit, names.bigSuit})
                    need(name);
            }
    const auto& backs = built.Rows<Zanvo::CardBackStyleSheetData>();
    ASSERT_GE(backs.size(), 4u);
    for (const auto& back : backs)
        need(ThemeSprites::BackName(*back));
    // The table's own pictures: empty piles, the empty stock in each scoring, shadow, hint overlay and arrow,
    // the watermarks.
    for (const char* name : {"Card-Site-Empty", "card_ban", "card_shadow", "card_tip", "tip_arrow",
                             "waterMark_d", "waterMark_p"})
        need(name);
    std::string list;
    for (const auto& name : missing)
        list += " " + name;
    EXPECT_TRUE(missing.empty()) << "missing from the card atlas:" << list;

    // A table picture for every background row, square and large enough for any window.
    const auto& backgrounds = built.Rows<Zanvo::GameBgSheetData>();
    ASSERT_GE(backgrounds.size(), 6u);
    for (const auto& bg : backgrounds) {
        std::string address = ThemeSprites::BackgroundAddress(*bg);
        ASSERT_FALSE(address.empty()) << bg->key;
        // The reward display names the same picture by the icon.
        EXPECT_EQ(address, ThemeSprites::kBackgroundFolder + bg->icon + ".jpg");
        auto picture = built.loader.LoadAsset<engine::Sprite>(address);
        ASSERT_TRUE(picture.IsValid()) << address;
        EXPECT_EQ(picture.Result()->rect.width, picture.Result()->rect.height) << address;
        EXPECT_GE(picture.Result()->rect.width, 1024) << address;
        picture.Release();
    }
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}
