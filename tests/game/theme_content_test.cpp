// The built content against the theme picture names: every face, back and table picture that a row of the
// built theme sheets names is in the card atlas or the catalog, and a screenshot of every face style and
// back drawn through the card template the way the table draws them.
#include <gtest/gtest.h>

#include <filesystem>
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

// Draws cards through the card template the way the table does: the front sprite at the size of its style,
// the composed parts shown only for a composed style. One world unit is 1250 pixels, the cards' own
// resolution; positions are pixels from the top-left of a 2000 x 1400 screen.
class CardSheet {
public:
    static constexpr int kWidth = 2000, kHeight = 1400;
    static constexpr float kPpu = 1250, kBodyW = 175, kBodyH = 250;

    explicit CardSheet(BuiltThemes& built) : built_(built) {
        auto camera = engine::GameObject::Create("Camera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        auto cam = camera->AddComponent<engine::Camera>();
        cam->SetOrthographicSize(kHeight / kPpu / 2);
        cam->SetBackgroundColor(engine::Color::FromBytes(31, 110, 64));
    }

    void Face(const Zanvo::CardFrontStyleRowData& style, int suit, int number, float x, float y) {
        auto go = Card(x, y);
        auto face = ThemeSprites::FaceSprites(built_.atlas, ThemeSprites::FaceNames(style, suit, number));
        auto front = Renderer(go, "body/front");
        front->SetSprite(face.front);
        front->SetDrawMode(engine::SpriteDrawMode::Sliced);
        front->SetSize(face.composed ? ThemeSprites::kComposedFaceSize : ThemeSprites::kWholeFaceSize);
        for (const char* part : {"body/front/num", "body/front/suit", "body/front/bigSuit"})
            go->Find(part)->SetActive(face.composed);
        if (!face.composed) return;
        Renderer(go, "body/front/num")->SetSprite(face.num);
        Renderer(go, "body/front/suit")->SetSprite(face.suit);
        Renderer(go, "body/front/bigSuit")->SetSprite(face.bigSuit);
    }
    void Back(const Zanvo::CardBackStyleRowData& style, float x, float y) {
        auto go = Card(x, y);
        go->Find("body/front")->SetActive(false);
        go->Find("body/back")->SetActive(true);
        Renderer(go, "body/back")->SetSprite(ThemeSprites::BackSprite(built_.atlas, style));
    }
    void Sprite(const char* name, float x, float y) {
        auto go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(World(x, y));
        go->AddComponent<engine::SpriteRenderer>()->SetSprite(built_.atlas->GetSprite(name));
    }

private:
    static engine::Vector3 World(float x, float y) {
        return {(x - kWidth / 2.0f) / kPpu, (kHeight / 2.0f - y) / kPpu, 0};
    }
    static engine::Ref<engine::SpriteRenderer> Renderer(const engine::Ref<engine::GameObject>& go,
                                                        const char* path) {
        return go->Find(path)->GetComponent<engine::SpriteRenderer>();
    }
    engine::Ref<engine::GameObject> Card(float x, float y) {
        auto card = built_.loader.Instantiate("Assets/ZBundles/Prefabs/Card.prefab");
        EXPECT_TRUE(card.IsValid());
        auto go = card.Result();
        go->GetTransform()->SetPosition(World(x, y));
        go->GetComponent<engine::SortingGroup>()->SetSortingOrder(order_++);
        Renderer(go, "shadow")->SetSprite(built_.atlas->GetSprite("card_shadow"));
        return go;
    }

    BuiltThemes& built_;
    int order_ = 0;
};

TestApp SheetApp() {
    testing_support::TestAppOptions options;
    options.width = CardSheet::kWidth;
    options.height = CardSheet::kHeight;
    return TestApp(options);
}

void Shoot(TestApp& app, const char* name) {
    app.StepFrames(2);
    auto file = std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path() / name;
    EXPECT_TRUE(app.Screenshot(file.string()));
    std::cout << "screenshot: " << file.string() << "\n";
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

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

// One row per front style with all 52 faces fanned, then the backs and the table's card sprites.
TEST(ThemeContent, ScreenshotOfEveryFaceStyleAndBack) {
    TestApp app = SheetApp();
    BuiltThemes built(app);
    ASSERT_TRUE(built.atlas);
    CardSheet sheet(built);
    const auto& fronts = built.Rows<Zanvo::CardFrontStyleSheetData>();
    const auto& backs = built.Rows<Zanvo::CardBackStyleSheetData>();
    constexpr float x0 = 24 + CardSheet::kBodyW / 2, y0 = 30 + CardSheet::kBodyH / 2;
    for (size_t row = 0; row < fronts.size(); ++row)
        for (int i = 0; i < 52; ++i)
            sheet.Face(*fronts[row], i / 13, i % 13 + 1, x0 + i * 34, y0 + row * 262);
    float lastRow = y0 + fronts.size() * 262, x = x0;
    for (const auto& back : backs) {
        sheet.Back(*back, x, lastRow);
        x += 205;
    }
    for (const char* name : {"Card-Site-Empty", "card_ban", "card_tip"}) {
        sheet.Sprite(name, x, lastRow);
        x += 205;
    }
    Shoot(app, "card_screenshot.png");
}

// A few whole faces of every style side by side: ace, pips, ten and the three courts.
TEST(ThemeContent, ScreenshotOfWholeFacesOfEveryStyle) {
    TestApp app = SheetApp();
    BuiltThemes built(app);
    ASSERT_TRUE(built.atlas);
    CardSheet sheet(built);
    const int picks[][2] = {{0, 1},  {1, 7},  {3, 10}, {2, 11}, {1, 12},
                            {0, 13}, {3, 12}, {2, 4},  {1, 1},  {3, 13}};
    const auto& fronts = built.Rows<Zanvo::CardFrontStyleSheetData>();
    for (size_t row = 0; row < fronts.size(); ++row)
        for (int i = 0; i < 10; ++i)
            sheet.Face(*fronts[row], picks[i][0], picks[i][1], 24 + CardSheet::kBodyW / 2 + i * 195,
                       30 + CardSheet::kBodyH / 2 + row * 268);
    Shoot(app, "card_detail.png");
}
