// Frame costs of the presentation layer in the software renderer at 720x1280: a table of 52 card sprites, 100
// UI elements and 10 texts.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/presentation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// Takes the colour as 0xRRGGBBAA and leaves a corner x corner square fully transparent at the four
// corners; with corner 0 the picture is one solid rectangle.
std::shared_ptr<Texture> Make(int w, int h, uint32_t rgba, int corner) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For the 100x140 card with corner 4, pixel (3, 3) is cut, but (4, 3) is kept because
            // its x is outside both edge bands.
            bool out = (x < corner || x >= w - corner) && (y < corner || y >= h - corner);
            uint32_t c = out ? 0 : rgba;
            // Rows are stepped by the pitch and not by w * 4, since SDL may pad a row.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // RGBA32 means R, G, B, A in memory order on either endianness, so the bytes are
            // stored one by one: 0x3C82DCFF becomes 3C, 82, DC, FF.
            p[0] = c >> 24, p[1] = c >> 16, p[2] = c >> 8, p[3] = c;
        }
    return Texture::FromSurface(s, "bench");
}

std::shared_ptr<Sprite> SpriteOf(const std::shared_ptr<Texture>& t, Vector4 border = {}) {
    auto s = std::make_shared<Sprite>();
    s->texture = t;
    s->rect = {0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    s->border = border;
    return s;
}

// The scene shared by the benchmarks. The constructor builds it and runs the first frames, so a
// benchmark that makes its Table before the timing loop measures frames alone.
struct Table {
    std::string dir;
    std::unique_ptr<App> app;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<Ref<Transform>> cards;
    Ref<Camera> camera;

    Table() {
        Log::SetStderr(false);
        // mkdtemp replaces the X letters in place, so it needs the string's own buffer; afterwards
        // pattern holds the name of the new directory.
        std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        AppConfig config;
        config.headless = true;
        config.dataDir = dir;
        app = std::make_unique<App>(config);
        app->Init();
        InstallPresentation(*app);

        auto card = Make(100, 140, 0xF8F8F0FF, 4), button = Make(48, 48, 0x3C82DCFF, 6);
        auto table = Make(720, 1280, 0x185C38FF, 0);
        textures = {card, button, table};
        auto camGo = GameObject::Create("Camera");
        camGo->GetTransform()->SetPosition({0, 0, -10});
        camera = camGo->AddComponent<Camera>();
        // The size is half the visible height: 2 * 6.4 = 12.8 units over 1280 pixels.
        camera->SetOrthographicSize(6.4f);  // 100 pixels per unit
        camera->SetCullingMask(1);
        auto cardSprite = SpriteOf(card);
        for (int i = 0; i < 52; ++i) {
            auto go = GameObject::Create("Card" + std::to_string(i));
            // Seven columns, with three cards in the eighth row. Card 51 gets col 2, row 7, so it
            // lies at x -1, y 0.85, z -0.51.
            int col = i % 7, row = i / 7;
            go->GetTransform()->SetPosition({-3.0f + col * 1.0f, 4.0f - row * 0.45f, -0.01f * i});
            auto sr = go->AddComponent<SpriteRenderer>();
            sr->SetSprite(cardSprite);
            // Orders 1 to 52 keep the cards between the back canvas at -1 and the HUD at 100.
            sr->SetSortingOrder(i + 1);
            cards.push_back(go->GetTransform());
        }
        // A canvas under the cards (the table) and one over them (the HUD) drawn by the same camera.
        auto back = GameObject::Create("Back");
        auto backCanvas = back->AddComponent<Canvas>();
        backCanvas->SetWorldCamera(camera);
        backCanvas->SetSortingOrder(-1);
        auto bgRt = GameObject::Create("Table", back)->AddComponent<RectTransform>();
        // Anchors at opposite corners with zero offset and size stretch the picture over the whole
        // canvas.
        bgRt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        bgRt->GetGameObject()->AddComponent<Image>()->SetSprite(SpriteOf(table));
        auto hud = GameObject::Create("HUD");
        auto hudCanvas = hud->AddComponent<Canvas>();
        hudCanvas->SetWorldCamera(camera);
        hudCanvas->SetSortingOrder(100);
        auto scaler = hud->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1280});
        auto buttonSprite = SpriteOf(button, {12, 12, 12, 12});
        // With the table picture on the back canvas these make the 100 UI elements. The last one,
        // col 8, row 10, starts at (634, 410) and ends at x 704, still inside the 720 width.
        for (int i = 0; i < 99; ++i) {
            auto rt = GameObject::Create("E" + std::to_string(i), hud)->AddComponent<RectTransform>();
            int col = i % 9, row = i / 9;
            rt->Set({0, 0}, {0, 0}, {0, 0}, {10.0f + col * 78, 10.0f + row * 40}, {70, 32});
            auto img = rt->GetGameObject()->AddComponent<Image>();
            img->SetSprite(buttonSprite);
            // Multiples of 3 are Simple, the rest Sliced: 33 against 66.
            img->SetType(i % 3 ? Image::Type::Sliced : Image::Type::Simple);
        }
        for (int i = 0; i < 10; ++i) {
            auto rt = GameObject::Create("T" + std::to_string(i), hud)->AddComponent<RectTransform>();
            // Anchored to the top left corner, so y goes negative to move down; the last text is
            // at (370, -220).
            rt->Set({0, 1}, {0, 1}, {0, 1}, {20.0f + (i % 2) * 350, -20.0f - (i / 2) * 50}, {330, 44});
            auto text = rt->GetGameObject()->AddComponent<Text>();
            text->SetText("Score " + std::to_string(1000 * i) + "  时间 0" + std::to_string(i) + ":30");
            text->SetFontSize(30);
        }
        for (auto& go : {back, hud})
            go->SetLayerRecursively(0);
        // Run here so that the first draw of the new scene stays out of the timings.
        for (int i = 0; i < 3; ++i)
            app->Frame();
    }
    // The App goes first, because the directory being removed is its data directory.
    ~Table() {
        app->Shutdown();
        app.reset();
        std::filesystem::remove_all(dir);
    }
};

// One card dragged a little each frame: only the screen tiles it touches are drawn again.
void FrameOneCardMoves(benchmark::State& state) {
    Table t;
    int i = 0;
    for (auto _ : state) {
        auto card = t.cards[51];
        // x swings between -2 and 2, one full swing in about 126 frames. z -1 puts the card nearer
        // the camera than the other 51.
        card->SetPosition({static_cast<float>(std::sin(i * 0.05) * 2), 1, -1});
        ++i;
        t.app->Frame();
    }
    // Read once after the loop, so this is not an average over the iterations.
    state.counters["pixels"] = static_cast<double>(t.app->Service<RenderSystem>().GetStats().pixelsRedrawn);
}
BENCHMARK(FrameOneCardMoves)->Unit(benchmark::kMicrosecond);

// The whole screen changes every frame (the camera's background): everything is drawn again.
void FrameEverythingRedrawn(benchmark::State& state) {
    Table t;
    int i = 0;
    for (auto _ : state) {
        // White on even frames and black on odd ones, so two frames in a row never share a
        // background.
        t.camera->SetBackgroundColor((i++ % 2) ? Color::Black() : Color::White());
        t.app->Frame();
    }
    state.counters["pixels"] = static_cast<double>(t.app->Service<RenderSystem>().GetStats().pixelsRedrawn);
}
BENCHMARK(FrameEverythingRedrawn)->Unit(benchmark::kMicrosecond);

// The baseline for the two benchmarks above: nothing in the scene is touched between frames.
void FrameUnchanged(benchmark::State& state) {
    Table t;
    for (auto _ : state)
        t.app->Frame();
}
BENCHMARK(FrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
