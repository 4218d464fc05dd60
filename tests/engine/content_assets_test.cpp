// The built asset folder: every catalog entry loads (or waits for a type another part registers), every
// template instantiates, every icon, table sprite and sound that the sheets name exists, and the check
// picture of the UI atlas. The card faces, backs and table pictures are checked by the game's tests, which
// name them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/assets.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

using testing_support::BuiltAssets;

// The app member is built before SetUp runs, so the loader can be fetched from it there. The
// pointer is borrowed from the app and ends with it. The failed ASSERT in SetUp keeps the test
// body from running on a folder that did not open.
struct ContentTest : ::testing::Test {
    TestApp app;
    AssetLoader* loader = nullptr;
    void SetUp() override {
        loader = &app.App().Service<AssetLoader>();
        ASSERT_TRUE(loader->OpenContent(BuiltAssets())) << BuiltAssets();
    }
    // The rows of a built sheet, read as plain JSON (its row classes belong to the game).
    json::Json Rows(const std::string& name) {
        // A sheet the catalog does not hold gives an empty array instead of a failure, so a caller
        // that needs rows has to check the size itself.
        auto* loc = loader->GetCatalog().Find("Assets/ZBundles/Configs/" + name + ".asset");
        if (!loc) return json::Json::array();
        std::ifstream in(BuiltAssets() / loc->internalId);
        // The rows are copied out of the parsed document, which is a temporary and is gone when
        // the function returns.
        return json::Json::parse(in)["_rows"];
    }
};

// Draws the sprite's part of its texture centred on (cx, cy). A failed ASSERT leaves just this
// function, so the caller goes on with the next sprite.
void Blit(SDL_Surface* dst, const Sprite& sprite, float cx, float cy, float w, float h) {
    auto texture = sprite.LockTexture();
    ASSERT_TRUE(texture);
    SDL_Rect src{static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y),
                 static_cast<int>(sprite.rect.width), static_cast<int>(sprite.rect.height)};
    // From centre to top left corner: a width of 200 around cx = 105 starts at x = 5 and ends at
    // 205.
    SDL_Rect to{static_cast<int>(cx - w / 2), static_cast<int>(cy - h / 2), static_cast<int>(w),
                static_cast<int>(h)};
    SDL_SetSurfaceBlendMode(texture->Surface(), SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(texture->Surface(), &src, dst, &to);
}

}  // namespace

TEST_F(ContentTest, EveryEntryLoadsAndEveryTemplateInstantiates) {
    const auto& entries = loader->GetCatalog().Entries();
    ASSERT_FALSE(entries.empty());
    std::set<std::string> waiting;  // types and sheet classes that other parts of the program register
    int loaded = 0, templates = 0;
    for (auto& loc : entries) {
        // A sheet needs two registrations, the asset type and the row class that the entry names;
        // other types need just the first.
        bool registered =
            AssetTypes::Has(loc.type) && (loc.type != "sheet" || SheetTypes::Has(loc.Property("class")));
        auto h = loader->LoadAsset(loc.key);
        if (!registered) {
            // An entry that nobody has registered must fail to load. Its name goes into a set, so
            // a type that many entries share is printed once.
            EXPECT_FALSE(h.IsValid()) << loc.key;
            waiting.insert(loc.type == "sheet" ? loc.Property("class") : loc.type);
            continue;
        }
        // Templates and scenes may name components that the layers above the engine register.
        if (const std::string error = h.Error();
            !h.IsValid() && (loc.type == "template" || loc.type == "scene")) {
            // This relies on the wording of the loader's error: the rest of the text after it is
            // taken as the component's name. If the message changes, the entry falls through to
            // the ASSERT below.
            const std::string unknown = "unknown component type ";
            if (auto at = error.find(unknown); at != std::string::npos) {
                waiting.insert(error.substr(at + unknown.size()));
                continue;
            }
        }
        ASSERT_TRUE(h.IsValid()) << loc.key << ": " << h.Error();
        ++loaded;
        // Scenes have to load but are not instantiated here.
        if (auto t = h.Result()->As<ObjectTemplate>(); t && !t->IsScene()) {
            auto instance = loader->Instantiate(loc.key);
            EXPECT_TRUE(instance.IsValid()) << loc.key;
            // The instance is given back before the asset, so that the count checked below can
            // reach zero. A count left over means that something still holds the entry.
            instance.Release();
            ++templates;
        }
        h.Release();
        EXPECT_EQ(loader->RefCount(loc.key), 0);
    }
    std::string pending;
    for (auto& w : waiting)
        pending += " " + w;
    std::cout << loaded << " assets loaded, " << templates
              << " templates instantiated; waiting for:" << pending << "\n";
    // Without this the test would pass when every entry was skipped as waiting.
    EXPECT_GT(loaded, 0);
}

TEST_F(ContentTest, EveryIconTableSpriteAndSoundTheSheetsNameExists) {
    auto card = loader->LoadAsset<SpriteAtlas>("Assets/ZBundles/SpriteAtlas/card.spriteatlas");
    auto ui = loader->LoadAsset<SpriteAtlas>("Assets/ZBundles/SpriteAtlas/allUI.spriteatlas");
    // The results are dereferenced from here on, so a missing atlas has to end the test.
    ASSERT_TRUE(card.IsValid() && ui.IsValid());
    auto fronts = Rows("CardFrontStyle"), backs = Rows("CardBackStyle"), bgs = Rows("GameBg");
    // The least counts also catch a sheet that is not there, since Rows gives an empty array for
    // it.
    ASSERT_GE(fronts.size(), 2u);
    ASSERT_GE(backs.size(), 4u);
    ASSERT_GE(bgs.size(), 6u);
    for (auto& style : fronts) {
        EXPECT_TRUE(ui.Result()->GetSprite(style["iconName"].get<std::string>())) << style["iconName"];
        EXPECT_TRUE(ui.Result()->GetSprite(style["smallIcon"].get<std::string>())) << style["smallIcon"];
    }
    for (auto& back : backs)
        EXPECT_TRUE(ui.Result()->GetSprite(back["spriteName"].get<std::string>())) << back["spriteName"];
    for (auto& name : {"Card-Site-Empty", "card_ban", "card_shadow", "card_tip", "card_glow", "waterMark_d",
                       "waterMark_p"})
        EXPECT_TRUE(card.Result()->GetSprite(name)) << name;
    for (auto& bg : bgs)
        EXPECT_TRUE(ui.Result()->GetSprite(bg["icon"].get<std::string>())) << bg["icon"];
    for (auto& item : Rows("Item"))
        EXPECT_TRUE(ui.Result()->GetSprite(item["icon"].get<std::string>())) << item["icon"];
    // Sounds are looked up in the catalog by path and not loaded.
    for (auto& sound : Rows("Audio"))
        EXPECT_TRUE(loader->GetCatalog().Find(sound["path"].get<std::string>())) << sound["path"];
    card.Release();
    ui.Release();
}

// Lays all sprites of the atlas out on one sheet, ten to a row, for a person to look at. The test
// itself checks that the atlas loads, that each sprite has its texture and that the file is
// written.
TEST_F(ContentTest, CheckPictureOfTheUiAtlas) {
    auto ui = loader->LoadAsset<SpriteAtlas>("Assets/ZBundles/SpriteAtlas/allUI.spriteatlas");
    ASSERT_TRUE(ui.IsValid());
    auto sprites = ui.Result()->GetSprites();
    constexpr int kCell = 210, kColumns = 10;
    // Rounded up, so a last row that is not full still gets its space: 101 sprites need (101 + 9)
    // / 10 = 11 rows.
    int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, kCell * kColumns, kCell * rows, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 70, 96, 130, 255));
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = *sprites[i];
        // Shrinks to leave 10 pixels free in the cell and never enlarges: a 400 x 100 sprite gets
        // the factor 0.5 and is drawn as 200 x 50.
        float scale = std::min(1.0f, (kCell - 10) / std::max(s.rect.width, s.rect.height));
        // The row uses whole division before the half is added: sprite 13 is in column 3 of row 1,
        // with its centre at (735, 315).
        Blit(out, s, (i % kColumns + 0.5f) * kCell, (i / kColumns + 0.5f) * kCell, s.rect.width * scale,
             s.rect.height * scale);
    }
    auto file = std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path() / "ui_check.png";
    EXPECT_EQ(IMG_SavePNG(out, file.c_str()), 0);
    SDL_FreeSurface(out);
    ui.Release();
}
