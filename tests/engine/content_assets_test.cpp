// The built asset folder: every catalog entry loads (or waits for a type another part registers), every
// template instantiates, every sprite, picture and clip that the sheets name exists, and the check picture
// of the card atlas: a fan of all 52 faces in every card-front style and every back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

using testing_support::BuiltAssets;

// Where the card template puts the parts of a composed face, in pixels from the body's top-left.
constexpr float kRankX = 27, kRankY = 31, kRankSize = 50;
constexpr float kSmallSuitX = 27, kSmallSuitY = 76, kSmallSuitSize = 34;
constexpr float kCentreX = 98, kCentreY = 160, kBigSuitSize = 96, kCourtW = 119, kCourtH = 150;
constexpr int kBodyW = 175, kBodyH = 250;
constexpr float CardArtPixelsPerUnit() {
    return 1250;
}
const char* kSuits[] = {"Spades", "Hearts", "Clubs", "Diamonds"};

struct ContentTest : ::testing::Test {
    TestApp app;
    AssetLoader* loader = nullptr;
    void SetUp() override {
        loader = &app.App().Service<AssetLoader>();
        ASSERT_TRUE(loader->OpenContent(BuiltAssets())) << BuiltAssets();
    }
    // The rows of a built sheet, read as plain JSON (its row classes belong to the game).
    json::Json Rows(const std::string& name) {
        auto* loc = loader->GetCatalog().Find("Assets/ZBundles/Configs/" + name + ".asset");
        if (!loc) return json::Json::array();
        std::ifstream in(BuiltAssets() / loc->internalId);
        return json::Json::parse(in)["_rows"];
    }
};

std::string Two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The sprites that draw one face of a style, each with its centre and size in body pixels.
struct Part {
    std::string sprite;
    float x, y, w, h;
};
std::vector<Part> FaceParts(const json::Json& style, int suit, int number) {
    std::string whole = style["spriteName"];
    if (!whole.empty())
        return {{whole + "_" + std::to_string(suit * 100 + number), kBodyW / 2.0f, kBodyH / 2.0f, 192, 278}};
    std::string bg = style["bgSuffix"], suf = style["suitSuffix"];
    std::string suitSprite = std::string("Card-Color-") + kSuits[suit] + suf;
    std::vector<Part> parts = {
        {"Card-Front-" + bg, kBodyW / 2.0f, kBodyH / 2.0f, 240, 319},
        {std::string(suit % 2 ? "Card-Red-Num-" : "Card-Black-Num-") + Two(number) + suf, kRankX, kRankY,
         kRankSize, kRankSize},
        {suitSprite, kSmallSuitX, kSmallSuitY, kSmallSuitSize, kSmallSuitSize}};
    const char* courts[] = {"Jack", "Queen", "King"};
    if (number > 10)
        parts.push_back({std::string("Card-Texture-") + courts[number - 11] + kSuits[suit] + suf, kCentreX,
                         kCentreY, kCourtW, kCourtH});
    else
        parts.push_back({suitSprite, kCentreX, kCentreY, kBigSuitSize, kBigSuitSize});
    return parts;
}

void Blit(SDL_Surface* dst, const Sprite& sprite, float cx, float cy, float w, float h) {
    auto texture = sprite.LockTexture();
    ASSERT_TRUE(texture);
    SDL_Rect src{static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y),
                 static_cast<int>(sprite.rect.width), static_cast<int>(sprite.rect.height)};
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
        bool registered =
            AssetTypes::Has(loc.type) && (loc.type != "sheet" || SheetTypes::Has(loc.Property("class")));
        auto h = loader->LoadAsset(loc.key);
        if (!registered) {
            EXPECT_FALSE(h.IsValid()) << loc.key;
            waiting.insert(loc.type == "sheet" ? loc.Property("class") : loc.type);
            continue;
        }
        // Templates and scenes may name components that the layers above the engine register.
        if (const std::string error = h.Error();
            !h.IsValid() && (loc.type == "template" || loc.type == "scene")) {
            const std::string unknown = "unknown component type ";
            if (auto at = error.find(unknown); at != std::string::npos) {
                waiting.insert(error.substr(at + unknown.size()));
                continue;
            }
        }
        ASSERT_TRUE(h.IsValid()) << loc.key << ": " << h.Error();
        ++loaded;
        if (auto t = h.Result()->As<ObjectTemplate>(); t && !t->IsScene()) {
            auto instance = loader->Instantiate(loc.key);
            EXPECT_TRUE(instance.IsValid()) << loc.key;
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
    EXPECT_GT(loaded, 0);
}

TEST_F(ContentTest, EverySpritePictureAndClipTheSheetsNameExists) {
    auto card = loader->LoadAsset<SpriteAtlas>("Assets/ZBundles/SpriteAtlas/card.spriteatlas");
    auto ui = loader->LoadAsset<SpriteAtlas>("Assets/ZBundles/SpriteAtlas/allUI.spriteatlas");
    ASSERT_TRUE(card.IsValid() && ui.IsValid());
    auto fronts = Rows("CardFrontStyle"), backs = Rows("CardBackStyle"), bgs = Rows("GameBg");
    ASSERT_GE(fronts.size(), 2u);
    ASSERT_GE(backs.size(), 4u);
    ASSERT_GE(bgs.size(), 6u);
    for (auto& style : fronts) {
        for (int suit = 0; suit < 4; ++suit)
            for (int n = 1; n <= 13; ++n)
                for (auto& part : FaceParts(style, suit, n))
                    EXPECT_TRUE(card.Result()->GetSprite(part.sprite)) << part.sprite;
        EXPECT_TRUE(ui.Result()->GetSprite(style["iconName"].get<std::string>())) << style["iconName"];
        EXPECT_TRUE(ui.Result()->GetSprite(style["smallIcon"].get<std::string>())) << style["smallIcon"];
    }
    for (auto& back : backs) {
        EXPECT_TRUE(card.Result()->GetSprite(back["spriteName"].get<std::string>())) << back["spriteName"];
        EXPECT_TRUE(ui.Result()->GetSprite(back["spriteName"].get<std::string>())) << back["spriteName"];
    }
    for (auto& name : {"Card-Site-Empty", "card_ban", "card_shadow", "waterMark_d", "waterMark_p"})
        EXPECT_TRUE(card.Result()->GetSprite(name)) << name;
    for (auto& bg : bgs) {
        EXPECT_TRUE(ui.Result()->GetSprite(bg["icon"].get<std::string>())) << bg["icon"];
        // Both ways the game names a table picture lead to the same file.
        std::string bySprite = "Assets/ZBundles/Textures/gameBg/" + bg["sprite"].get<std::string>();
        std::string byIcon = "Assets/ZBundles/Textures/gameBg/" + bg["icon"].get<std::string>() + ".jpg";
        EXPECT_EQ(bySprite, byIcon);
        auto picture = loader->LoadAsset<Sprite>(bySprite);
        EXPECT_TRUE(picture.IsValid()) << bySprite;
        if (picture.IsValid()) {
            EXPECT_EQ(picture.Result()->rect.width, picture.Result()->rect.height);
            EXPECT_GE(picture.Result()->rect.width, 1024);
        }
        picture.Release();
    }
    for (auto& item : Rows("Item"))
        EXPECT_TRUE(ui.Result()->GetSprite(item["icon"].get<std::string>())) << item["icon"];
    for (auto& sound : Rows("Audio"))
        EXPECT_TRUE(loader->GetCatalog().Find(sound["path"].get<std::string>())) << sound["path"];
    card.Release();
    ui.Release();
}

TEST_F(ContentTest, CheckPictureOfEveryFaceStyleAndBack) {
    auto atlas = loader->LoadAsset<SpriteAtlas>("Assets/ZBundles/SpriteAtlas/card.spriteatlas");
    ASSERT_TRUE(atlas.IsValid());
    auto fronts = Rows("CardFrontStyle"), backs = Rows("CardBackStyle");
    constexpr int kStep = 34, kRowH = 270, kMargin = 24;
    int width = std::max(kMargin * 2 + 51 * kStep + 192,
                         kMargin * 2 + static_cast<int>(backs.size() + 3) * 205 + 3 * 140);
    int height = kMargin * 2 + static_cast<int>(fronts.size() + 1) * kRowH;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 31, 110, 64, 255));
    auto shadow = atlas.Result()->GetSprite("card_shadow");
    auto draw = [&](const std::vector<Part>& parts, int x, int y) {
        Blit(out, *shadow, x + kBodyW / 2.0f, y + kBodyH / 2.0f + 4, shadow->rect.width, shadow->rect.height);
        for (auto& p : parts)
            if (auto s = atlas.Result()->GetSprite(p.sprite)) Blit(out, *s, x + p.x, y + p.y, p.w, p.h);
    };
    for (size_t row = 0; row < fronts.size(); ++row)
        for (int i = 0; i < 52; ++i)
            draw(FaceParts(fronts[row], i / 13, i % 13 + 1), kMargin + i * kStep,
                 kMargin + static_cast<int>(row) * kRowH);
    int lastRow = kMargin + static_cast<int>(fronts.size()) * kRowH;
    for (size_t i = 0; i < backs.size(); ++i) {
        std::string name = backs[i]["spriteName"];
        draw({{name, kBodyW / 2.0f, kBodyH / 2.0f, 192, 278}}, kMargin + static_cast<int>(i) * 205, lastRow);
    }
    // The table's card sprites after the backs: empty pile, no more passes, tip, glow, watermarks.
    int x = kMargin + static_cast<int>(backs.size()) * 205;
    for (const char* name : {"Card-Site-Empty", "card_ban", "card_tip"}) {
        auto s = atlas.Result()->GetSprite(name);
        Blit(out, *s, x + kBodyW / 2.0f, lastRow + kBodyH / 2.0f, s->rect.width, s->rect.height);
        x += 205;
    }
    for (const char* name : {"card_glow", "waterMark_d", "waterMark_p"}) {
        auto s = atlas.Result()->GetSprite(name);
        Blit(out, *s, x + 60, lastRow + 125, s->rect.width / 2, s->rect.height / 2);
        x += 140;
    }
    auto folder = std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path();
    EXPECT_EQ(IMG_SavePNG(out, (folder / "card_check.png").c_str()), 0);
    SDL_FreeSurface(out);

    // A few whole cards of each style at full size, for a closer look.
    const int picks[][2] = {{0, 1}, {1, 7}, {3, 10}, {2, 11}, {1, 12}, {0, 13}};
    out = SDL_CreateRGBSurfaceWithFormat(0, kMargin * 2 + 6 * 190,
                                         kMargin * 2 + static_cast<int>(fronts.size()) * 262, 32,
                                         SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 31, 110, 64, 255));
    for (size_t row = 0; row < fronts.size(); ++row)
        for (int i = 0; i < 6; ++i)
            draw(FaceParts(fronts[row], picks[i][0], picks[i][1]), kMargin + i * 190,
                 kMargin + static_cast<int>(row) * 262);
    EXPECT_EQ(IMG_SavePNG(out, (folder / "card_detail.png").c_str()), 0);
    SDL_FreeSurface(out);
    std::cout << "check pictures: " << (folder / "card_check.png").string() << ", card_detail.png\n";
    atlas.Release();
}

TEST_F(ContentTest, CheckPictureOfTheUiAtlas) {
    auto ui = loader->LoadAsset<SpriteAtlas>("Assets/ZBundles/SpriteAtlas/allUI.spriteatlas");
    ASSERT_TRUE(ui.IsValid());
    auto sprites = ui.Result()->GetSprites();
    constexpr int kCell = 210, kColumns = 10;
    int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, kCell * kColumns, kCell * rows, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 70, 96, 130, 255));
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = *sprites[i];
        float scale = std::min(1.0f, (kCell - 10) / std::max(s.rect.width, s.rect.height));
        Blit(out, s, (i % kColumns + 0.5f) * kCell, (i / kColumns + 0.5f) * kCell, s.rect.width * scale,
             s.rect.height * scale);
    }
    auto file = std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path() / "ui_check.png";
    EXPECT_EQ(IMG_SavePNG(out, file.c_str()), 0);
    SDL_FreeSurface(out);
    ui.Release();
}

// The same check through the engine: the card template instantiated for every face and back, its parts
// given their sprites by the naming rules, drawn by the renderer and saved as a screenshot.
TEST(ContentScreenshot, EveryFaceStyleAndBackThroughTheCardTemplate) {
    testing_support::TestAppOptions options;
    options.width = 2000;
    options.height = 1400;
    TestApp app(options);
    auto& loader = app.App().Service<AssetLoader>();
    ASSERT_TRUE(loader.OpenContent(BuiltAssets()));
    auto atlasHandle = loader.LoadAsset<SpriteAtlas>("Assets/ZBundles/SpriteAtlas/card.spriteatlas");
    ASSERT_TRUE(atlasHandle.IsValid());
    auto atlas = atlasHandle.Result();
    auto rows = [&](const std::string& name) {
        std::ifstream in(BuiltAssets() /
                         loader.GetCatalog().Find("Assets/ZBundles/Configs/" + name + ".asset")->internalId);
        return json::Json::parse(in)["_rows"];
    };
    auto fronts = rows("CardFrontStyle"), backs = rows("CardBackStyle");

    // One world unit is 1250 pixels, the cards' own resolution.
    constexpr float kPpu = CardArtPixelsPerUnit();
    auto camera = GameObject::Create("Camera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    auto cam = camera->AddComponent<Camera>();
    cam->SetOrthographicSize(options.height / kPpu / 2);
    cam->SetBackgroundColor(Color::FromBytes(31, 110, 64));

    auto place = [&](int order, float px, float py) {
        auto card = loader.Instantiate("Assets/ZBundles/Prefabs/Card.prefab");
        EXPECT_TRUE(card.IsValid());
        auto go = card.Result();
        go->GetTransform()->SetPosition(
            {(px - options.width / 2.0f) / kPpu, (options.height / 2.0f - py) / kPpu, 0});
        go->GetComponent<SortingGroup>()->SetSortingOrder(order);
        go->Find("shadow")->GetComponent<SpriteRenderer>()->SetSprite(atlas->GetSprite("card_shadow"));
        return go;
    };
    auto set = [&](const Ref<GameObject>& go, const char* path, const std::string& sprite) {
        auto s = atlas->GetSprite(sprite);
        EXPECT_TRUE(s) << sprite;
        go->Find(path)->GetComponent<SpriteRenderer>()->SetSprite(s);
    };
    int order = 0;
    for (size_t row = 0; row < fronts.size(); ++row)
        for (int i = 0; i < 52; ++i) {
            int suit = i / 13, n = i % 13 + 1;
            auto go = place(order++, 24 + kBodyW / 2.0f + i * 34, 30 + kBodyH / 2.0f + row * 262);
            auto parts = FaceParts(fronts[row], suit, n);
            set(go, "body/front", parts[0].sprite);
            bool composed = parts.size() > 1;
            for (const char* p : {"body/front/num", "body/front/suit", "body/front/bigSuit"})
                go->Find(p)->SetActive(composed);
            if (composed) {
                set(go, "body/front/num", parts[1].sprite);
                set(go, "body/front/suit", parts[2].sprite);
                set(go, "body/front/bigSuit", parts[3].sprite);
            }
        }
    for (size_t i = 0; i < backs.size(); ++i) {
        auto go = place(order++, 24 + kBodyW / 2.0f + i * 205, 30 + kBodyH / 2.0f + fronts.size() * 262);
        go->Find("body/front")->SetActive(false);
        go->Find("body/back")->SetActive(true);
        set(go, "body/back", backs[i]["spriteName"]);
    }
    app.StepFrames(2);
    auto file = std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path() / "card_screenshot.png";
    EXPECT_TRUE(app.Screenshot(file.string()));
    std::cout << "screenshot: " << file.string() << "\n";
}
