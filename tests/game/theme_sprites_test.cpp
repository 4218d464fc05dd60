// The names of the card and table pictures in a theme, and the sprites they give: the centre picture falls
// back to the small suit, any other missing name to the fallback picture, logged once per name.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/core/log.h"
#include "engine/render/fallback_sprite.h"
#include "framework/entry/z.h"
#include "game/cards/theme_sprites.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/test_app.h"

using namespace solitaire;
using engine::LogLevel;

namespace {

// Sets spriteName alone and leaves both suffixes at their defaults. FaceNames gives such a row one
// picture for the whole face, with composed false and the other three names empty.
Zanvo::CardFrontStyleRowData Whole(const std::string& spriteName) {
    Zanvo::CardFrontStyleRowData row;
    row.spriteName = spriteName;
    return row;
}

// Leaves spriteName at its default, so the face is put together from separate pictures. An empty
// suitSuffix is still a composed style: the jack of clubs below simply gets names with nothing
// appended.
Zanvo::CardFrontStyleRowData Composed(const std::string& bgSuffix, const std::string& suitSuffix) {
    Zanvo::CardFrontStyleRowData row;
    row.bgSuffix = bgSuffix;
    row.suitSuffix = suitSuffix;
    return row;
}

}  // namespace

TEST(ThemeSprites, FacesAreNamedByTheirStyle) {
    // The expected names are filled in by position: composed, front, num, suit, bigSuit.
    // Reordering the fields of CardFaceNames would shift the strings in each row of the table.
    struct Case {
        const char* name;
        Zanvo::CardFrontStyleRowData style;
        int32_t suit, number;
        CardFaceNames expected;
    };
    // Suits run 0 spades, 1 hearts, 2 clubs, 3 diamonds. A whole face ends in suit * 100 + number,
    // so the ace of diamonds is 3 * 100 + 1 = 301. A composed number picture takes its colour from
    // the suit and pads the rank to two digits, as in 07. Only jack, queen and king have a centre
    // figure; lower ranks repeat the suit's name there.
    const Case cases[] = {
        {"ace of diamonds, whole face", Whole("classic"), 3, 1, {false, "classic_301", "", "", ""}},
        {"queen of clubs, whole face", Whole("x"), 2, 12, {false, "x_212", "", "", ""}},
        {"king of hearts",
         Composed("b", "s"),
         1,
         13,
         {true, "Card-Front-b", "Card-Red-Num-13s", "Card-Color-Heartss", "Card-Texture-KingHeartss"}},
        {"queen of hearts",
         Composed("1", "_b"),
         1,
         12,
         {true, "Card-Front-1", "Card-Red-Num-12_b", "Card-Color-Hearts_b", "Card-Texture-QueenHearts_b"}},
        {"jack of clubs",
         Composed("2", ""),
         2,
         11,
         {true, "Card-Front-2", "Card-Black-Num-11", "Card-Color-Clubs", "Card-Texture-JackClubs"}},
        {"seven of spades: the suit in the centre",
         Composed("1", "_b"),
         0,
         7,
         {true, "Card-Front-1", "Card-Black-Num-07_b", "Card-Color-Spades_b", "Card-Color-Spades_b"}},
        {"ten of diamonds",
         Composed("1", ""),
         3,
         10,
         {true, "Card-Front-1", "Card-Red-Num-10", "Card-Color-Diamonds", "Card-Color-Diamonds"}},
    };
    testing_support::TestApp app;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto names = ThemeSprites::FaceNames(c.style, c.suit, c.number);
        EXPECT_EQ(names.composed, c.expected.composed);
        EXPECT_EQ(names.front, c.expected.front);
        EXPECT_EQ(names.num, c.expected.num);
        EXPECT_EQ(names.suit, c.expected.suit);
        EXPECT_EQ(names.bigSuit, c.expected.bigSuit);
    }
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);

    // A rank outside 1..13 has no centre picture of its own.
    auto bad = ThemeSprites::FaceNames(Composed("1", ""), 0, 0);
    // The number name is still built from the bad rank, padded to 00; only the centre name is left
    // empty, and the error is logged.
    EXPECT_EQ(bad.num, "Card-Black-Num-00");
    EXPECT_EQ(bad.bigSuit, "");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "异常牌号：0"));
}

TEST(ThemeSprites, BacksAndTablePicturesAreNamedByTheirRowsAndUnsafeNamesAreRefused) {
    testing_support::TestApp app;
    Zanvo::CardBackStyleRowData back;
    back.spriteName = "back_blue";
    EXPECT_EQ(ThemeSprites::BackName(back), "back_blue");

    Zanvo::GameBgRowData bg;
    // The key matters only for the log: it is the 3 in the refusal message below.
    bg.key = 3;
    bg.sprite = "bg_03.jpg";
    EXPECT_EQ(ThemeSprites::BackgroundAddress(bg), "Assets/ZBundles/Textures/gameBg/bg_03.jpg");
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
    // A climb out of the folder, an absolute path, an embedded NUL and an empty name. The length
    // 14 counts 9 characters, the NUL and 4 more; without it the string would end at the NUL and
    // become the ordinary name bg_01.jpg.
    for (std::string refused : {std::string("../../catalog.json"), std::string("/etc/passwd"),
                                std::string("bg_01.jpg\0.png", 14), std::string("")}) {
        SCOPED_TRACE(refused);
        // The message is the same for each refused name, so without clearing, the first one would
        // satisfy the later checks.
        app.Logs().Clear();
        bg.sprite = refused;
        EXPECT_EQ(ThemeSprites::BackgroundAddress(bg), "");
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "GameBg 3: the table picture is refused"));
    }
}

TEST(ThemeSprites, MissingPicturesFallBackAndAreLoggedOncePerName) {
    testing_support::TestApp app;
    testing_support::AssetFixture assets;
    assets.WritePng("atlases/t_0.png", 64, 64);
    // The atlas has no Card-Texture-QueenHearts_t, the centre name FaceNames gives for this queen.
    assets.Write("atlases/t.json", R"({"pixelsPerUnit": 1250, "pages": ["t_0.png"], "sprites": [
        {"name": "Card-Front-9", "rect": [0, 0, 32, 32]}, {"name": "Card-Color-Hearts_t", "rect": [32, 0, 32, 32]},
        {"name": "Card-Red-Num-12_t", "rect": [0, 32, 32, 32]}]})");
    assets.Add("Assets/ZBundles/SpriteAtlas/themeTest.spriteatlas", "atlases/t.json", "spriteatlas");
    // The catalog has to be written after the atlas is added and before OpenContent opens the
    // folder.
    assets.WriteCatalog();
    auto& loader = app.App().Service<engine::AssetLoader>();
    ASSERT_TRUE(loader.OpenContent(assets.Folder()));
    auto handle = loader.LoadAsset<engine::SpriteAtlas>("Assets/ZBundles/SpriteAtlas/themeTest.spriteatlas");
    auto atlas = handle.Result();
    ASSERT_TRUE(atlas);

    // The queen's figure is missing: the small suit stands in, silently.
    auto queen = ThemeSprites::FaceSprites(atlas, ThemeSprites::FaceNames(Composed("9", "_t"), 1, 12));
    EXPECT_EQ(queen.front->name, "Card-Front-9");
    EXPECT_EQ(queen.num->name, "Card-Red-Num-12_t");
    EXPECT_EQ(queen.bigSuit, queen.suit);
    EXPECT_EQ(queen.suit->name, "Card-Color-Hearts_t");
    // Still zero here, so the two errors counted after the loop come from the loop alone.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);

    // A whole face and a back the atlas lacks draw the fallback picture; drawing them every frame logs
    // each name once.
    Zanvo::CardBackStyleRowData back;
    back.spriteName = "back_missing_t";
    for (int frame = 0; frame < 3; ++frame) {
        auto face = ThemeSprites::FaceSprites(atlas, ThemeSprites::FaceNames(Whole("gone_t"), 0, 1));
        EXPECT_EQ(face.front, engine::FallbackSprite());
        // An empty name means no picture: it gives a null sprite, not the fallback, and logs
        // nothing.
        EXPECT_FALSE(face.num);
        EXPECT_EQ(ThemeSprites::BackSprite(atlas, back), engine::FallbackSprite());
    }
    // Three frames ask for two missing names, six lookups in all, yet only two errors are logged.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 2);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "\"gone_t_1\" is missing from the atlas themeTest"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "\"back_missing_t\" is missing"));
    EXPECT_TRUE(engine::FallbackSprite()->HasTexture());
    handle.Release();
}
