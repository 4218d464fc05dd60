// The game's launch loader on the built content and on a small asset folder: what it caches, which fonts it
// keeps and locks, what a second loader of the same run loads again, and a load that lacks the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/launch/launch_loader.h"
#include "app/tables/config_tables.h"
#include "app/tables/game_mode_setting_sheet_data.h"
#include "app/tables/text_sheet_data.h"
#include "engine/assets/asset_loader.h"
#include "engine/device/device.h"
#include "engine/text/font_registry.h"
#include "framework/entry/z.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using engine::LogLevel;
using engine::SystemLanguage;
using solitaire::LaunchLoader;

namespace {

constexpr const char* kDefaultFont = "Assets/ZBundles/Fonts/DejaVuSans.asset";
constexpr const char* kKoreanFont = "Assets/ZBundles/Fonts/NanumGothic.asset";

using testing_support::BuiltAssets;

class LaunchLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Z::Reset();
        fallbacksBefore = engine::FontRegistry::Global().FallbackFonts().size();
    }
    void TearDown() override {
        engine::FontRegistry::Global().TrimFallbacks(fallbacksBefore);
        Z::Reset();
    }

    void Open(const std::filesystem::path& folder, SystemLanguage language) {
        ASSERT_TRUE(loader().OpenContent(folder)) << folder;
        engine::Device::Current().Overrides().language = language;
    }
    engine::AssetLoader& loader() { return app.App().Service<engine::AssetLoader>(); }

    // Runs a launch loader to its end, the way the scene-load module drives it.
    std::shared_ptr<LaunchLoader> Run() {
        auto launch = Make<LaunchLoader>();
        EXPECT_TRUE(launch->Enter());
        for (int frame = 0; frame < 300 && launch->progress() != 1; ++frame) {
            app.StepFrames(1);
            launch->ZUpdate();
        }
        EXPECT_EQ(launch->progress(), 1.0f);
        return launch;
    }

    bool Locked(const std::string& address) {
        auto location = loader().GetCatalog().Find(address);
        const auto& ids = LaunchLoader::Held()._lockingFontAssetInternalIds;
        return location && std::find(ids.begin(), ids.end(), location->internalId) != ids.end();
    }
    size_t Fallbacks() { return engine::FontRegistry::Global().FallbackFonts().size(); }

    testing_support::TestApp app;
    size_t fallbacksBefore = 0;
};

TEST(LaunchLoaderTagHash, HashesUtf16CodeUnits) {
    struct Case {
        const char* text;
        int32_t hash;
    };
    for (const auto& c : std::vector<Case>{{"", 0}, {"abc", 108832}, {"é", 233}, {"😀", 1769949}})
        EXPECT_EQ(LaunchLoader::GetTagHashCode(c.text), c.hash) << c.text;
}

TEST_F(LaunchLoaderTest, TheBuiltContentCachesEverySheetAndKeepsTheDefaultFontForTheRun) {
    Open(BuiltAssets(), SystemLanguage::English);
    auto first = Run();
    EXPECT_FALSE(first->loadFailed());
    // No error but the one of asking for the language with no launch manager in the test.
    for (const auto& line : app.Logs().Lines()) {
        if (line.level == LogLevel::Error) {
            EXPECT_EQ(line.text, "接口调用过早……");
        }
    }
    EXPECT_TRUE(Z::SheetData<TextSheetData>({}, true));
    EXPECT_TRUE(Z::SheetData<GameModeSettingSheetData>({}, true));
    EXPECT_TRUE(Locked(kDefaultFont));
    // English has no fonts of its own: the fallback list is left alone.
    EXPECT_TRUE(first->currentLanguageFontAssetLocations().empty());
    EXPECT_EQ(Fallbacks(), fallbacksBefore);

    first->ZDestroy();
    EXPECT_FALSE(Z::SheetData<TextSheetData>({}, true));
    // The second load holds the font after the batches released theirs.
    EXPECT_GE(loader().RefCount(kDefaultFont), 1);

    auto second = Run();
    EXPECT_FALSE(second->loadFailed());
    EXPECT_TRUE(second->defaultFontAssetLocations().empty());
    EXPECT_EQ(loader().ReadCount(kDefaultFont), 1);
    EXPECT_TRUE(Z::SheetData<TextSheetData>({}, true));
    second->ZDestroy();
}

TEST_F(LaunchLoaderTest, LanguageFontsJoinTheFallbacksAndAreLoadedAgainByTheNextLoader) {
    Open(BuiltAssets(), SystemLanguage::Korean);
    auto first = Run();
    ASSERT_EQ(first->currentLanguageFontAssetLocations().size(), 1u);
    EXPECT_EQ(first->currentLanguageFontAssetLocations()[0].key, kKoreanFont);
    EXPECT_TRUE(Locked(kKoreanFont));
    EXPECT_EQ(Fallbacks(), fallbacksBefore + 1);
    first->ZDestroy();
    EXPECT_FALSE(Locked(kKoreanFont));
    EXPECT_TRUE(Locked(kDefaultFont));
    EXPECT_LE(Fallbacks(), std::max<size_t>(fallbacksBefore, 1));

    auto second = Run();
    EXPECT_EQ(second->currentLanguageFontAssetLocations().size(), 1u);
    EXPECT_TRUE(second->defaultFontAssetLocations().empty());
    EXPECT_TRUE(Locked(kKoreanFont));
    second->ZDestroy();
}

TEST_F(LaunchLoaderTest, ADefaultLabelWithoutFontsOrTablesLocksNothingAndFails) {
    testing_support::AssetFixture folder;
    folder.WritePng("textures/bg.png", 4, 4);
    folder.Add("Assets/ZBundles/Textures/bg", "textures/bg.png", "texture");
    folder.WriteCatalog();
    Open(folder.Folder(), SystemLanguage::English);

    auto launch = Run();
    EXPECT_EQ(launch->defaulOthertAssetLocations().size(), 1u);
    EXPECT_TRUE(launch->defaultFontAssetLocations().empty());
    EXPECT_TRUE(LaunchLoader::Held()._lockingFontAssetInternalIds.empty());
    // Every table without its sheet is named, and the load answers failed.
    EXPECT_TRUE(launch->loadFailed());
    EXPECT_GE(app.Logs().Count(LogLevel::Error), 1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "TextSheetData"));
    launch->ZDestroy();
}

}  // namespace
