/*
 * Paints small textures pixel by pixel, wraps them in sprites and assembles them into one scene of
 * world sprites and a UI canvas. The two cameras split the work by layer: the main one draws layer
 * 0, the overlay one kUILayer, so the canvas is moved to that layer once its last child exists. UI
 * objects are built parent first, since each is created under an existing object. The returned
 * DemoScene carries the handles for tests and a click counter shared with the button's listener.
 */
#include "tests/support/ui_demo.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

using namespace engine;

// Calls fn once per pixel, row by row, with (0, 0) at the top left of the SDL surface.
std::shared_ptr<Texture> MakeTexture(int w, int h, const std::function<uint32_t(int, int)>& fn,
                                     const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, which may be larger than w * 4 when SDL pads them.
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            uint32_t c = fn(x, y);
            // RGBA32 fixes the byte order in memory on any endianness, so the bytes are stored one
            // at a time: 0xD02030FF becomes D0 20 30 FF.
            row[x * 4 + 0] = static_cast<uint8_t>(c >> 24);
            row[x * 4 + 1] = static_cast<uint8_t>(c >> 16);
            row[x * 4 + 2] = static_cast<uint8_t>(c >> 8);
            row[x * 4 + 3] = static_cast<uint8_t>(c);
        }
    }
    return Texture::FromSurface(s, name);
}

// Inside a rounded rectangle of radius r (with a one-pixel soft edge): 0..1.
static float Rounded(int x, int y, int w, int h, float r) {
    // Finds the point nearest to the pixel's centre in the rectangle spanned by the four corner
    // centres; the distance to it, compared with r, gives the coverage. With w 100, h 140 and r
    // 10, pixel (0, 0) is 13.4 away and yields 0, while (0, 70) is 9.5 away and yields 1. r must
    // not exceed half of w or h, or the clamp bounds would cross.
    float cx = std::clamp(x + 0.5f, r, w - r), cy = std::clamp(y + 0.5f, r, h - r);
    float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

std::shared_ptr<Texture> MakeCardTexture(int w, int h, uint32_t mark) {
    return MakeTexture(
        w, h,
        [=](int x, int y) -> uint32_t {
            float inside = Rounded(x, y, w, h, w * 0.1f);
            // The face is the same shape inset by 3 pixels with a radius 3 smaller, so both arcs
            // share their centres: at width 100, the outer radius 10 and the inner 3 + 7 meet at
            // 10.
            float core = Rounded(x - 3, y - 3, w - 6, h - 6, w * 0.1f - 3);
            if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) core = 0;
            auto a = static_cast<uint32_t>(std::lround(inside * 255));
            // Distances from the middle, scaled so that dx + dy < 1 is a diamond; on a 100 by 140
            // card it reaches 25 pixels sideways and 28 up and down.
            float dx = std::fabs(x - w / 2.0f) / (w * 0.25f), dy = std::fabs(y - h / 2.0f) / (h * 0.2f);
            if (core > 0.5f && dx + dy < 1) return mark;
            // The border colour has a zero alpha byte for the coverage to fill: half coverage
            // gives 128, so 0x30304080.
            return core > 0.5f ? 0xFAFAF5FFu : (0x30304000u | a);
        },
        "card");
}

// The rect takes in the whole texture, which must not be null. At the default ppu a 100 by 140
// card measures 1 by 1.4 world units.
std::shared_ptr<Sprite> SpriteOf(const std::shared_ptr<Texture>& texture, float ppu, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    s->name = texture->Name();
    s->texture = texture;
    s->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s->pixelsPerUnit = ppu;
    s->border = border;
    return s;
}

namespace {

Ref<RectTransform> Ui(const std::string& name, const Ref<GameObject>& parent) {
    auto go = GameObject::Create(name, parent);
    return go->AddComponent<RectTransform>();
}

// Stretches the text over its whole parent; callers that want margins call Set again on the
// returned text's transform.
Ref<Text> Label(const std::string& name, const Ref<GameObject>& parent, const std::string& text, int size,
                Color color, TextAnchor align) {
    auto rt = Ui(name, parent);
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto t = rt->GetGameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(align);
    // Keeps the text from taking the pointer hit meant for the button or toggle behind it.
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace

DemoScene BuildDemoScene() {
    DemoScene d;
    auto card = MakeCardTexture(100, 140, 0xD02030FFu);
    auto cardBlue = MakeCardTexture(100, 140, 0x2040C0FFu);
    // Built like the card: an inset of 4 and radii 14 and 10 that share their centres. The rim's
    // alpha peaks at 235 and the fill's is 0xE0, so the world shows through faintly.
    auto panel = MakeTexture(48, 48, [](int x, int y) -> uint32_t {
        float inside = Rounded(x, y, 48, 48, 14);
        float core = Rounded(x - 4, y - 4, 40, 40, 10);
        if (x < 4 || y < 4 || x >= 44 || y >= 44) core = 0;
        auto a = static_cast<uint32_t>(std::lround(inside * 235));
        return core > 0.5f ? 0x1E2A3AE0u : (0x8FB3D900u | a);
    });
    auto white = MakeTexture(
        8, 8, [](int, int) { return 0xFFFFFFFFu; }, "white");
    auto check = MakeTexture(32, 32, [](int x, int y) -> uint32_t {
        // Two strokes about 4 pixels thick that overlap at the bend: a short one down from (6, 16)
        // to (14, 24), and a long one up from (12, 24) to about (27, 7.5).
        bool on = (x >= 6 && x <= 14 && std::abs((y - 16) - (x - 6)) <= 2) ||
                  (x >= 12 && x <= 27 && std::abs((y - 24) + (x - 12) * 1.1f) <= 2.2f);
        return on ? 0x20C060FFu : 0;
    });
    d.textures = {card, cardBlue, panel, white, check};
    auto cardSprite = SpriteOf(card, 100), blueSprite = SpriteOf(cardBlue, 100);
    // The 16-pixel borders enclose the corner radius of 14, so slicing stretches only the straight
    // edges and the middle.
    auto panelSprite = SpriteOf(panel, 100, {16, 16, 16, 16});
    auto whiteSprite = SpriteOf(white, 100, {2, 2, 2, 2});
    auto checkSprite = SpriteOf(check, 100);

    // World: the main camera and its sprites.
    auto camGo = GameObject::Create("Main Camera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    d.mainCamera = camGo->AddComponent<Camera>();
    // Half the view's height, so y runs from -5 to 5. The sprites sit at y 1.86 and higher, above
    // the panel, whose anchor ends at 62 percent of the height, y 1.2.
    d.mainCamera->SetOrthographicSize(5);
    d.mainCamera->SetBackgroundColor(Color::FromBytes(24, 92, 56));
    // Bit 0 alone leaves out kUILayer, so this camera does not draw the canvas a second time.
    d.mainCamera->SetCullingMask(1u << 0);
    auto sprites = GameObject::Create("Sprites");
    for (int i = 0; i < 4; ++i) {
        auto go = GameObject::Create("Card" + std::to_string(i), sprites);
        // Each card lies further right, lower and nearer to the camera than the one before, so
        // depth agrees with the sorting order. Card3 lands at (0.05, 1.86, -0.03).
        go->GetTransform()->SetPosition({-1.6f + i * 0.55f, 2.4f - i * 0.18f, -0.01f * i});
        auto sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(i % 2 ? blueSprite : cardSprite);
        sr->SetSortingOrder(i);
    }
    auto mirrored = GameObject::Create("Mirrored", sprites);
    mirrored->GetTransform()->SetPosition({1.8f, 2.2f, 0});
    mirrored->GetTransform()->SetLocalEulerAngles({0, 0, 15});
    auto msr = mirrored->AddComponent<SpriteRenderer>();
    msr->SetSprite(cardSprite);
    msr->SetFlipY(true);
    msr->SetColor({1, 0.85f, 0.6f, 1});
    auto pair = GameObject::Create("Pair", sprites);
    // The group sorts as one unit at 10, above the cards' 0 to 3. Without it, the member with
    // order -1 would fall behind those cards.
    pair->AddComponent<SortingGroup>()->SetSortingOrder(10);
    for (int i = 0; i < 2; ++i) {
        auto go = GameObject::Create("InGroup" + std::to_string(i), pair);
        go->GetTransform()->SetPosition({-0.2f + i * 0.3f, 3.6f - i * 0.3f, 0});
        auto sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(i ? blueSprite : cardSprite);
        sr->SetSortingOrder(-i);  // the second draws under the first inside the group
    }

    // UI: an overlay camera in the main camera's stack and its canvas.
    auto uiCamGo = GameObject::Create("UI Camera");
    uiCamGo->GetTransform()->SetPosition({0, -100, 0});
    d.uiCamera = uiCamGo->AddComponent<Camera>();
    d.uiCamera->SetRenderType(CameraRenderType::Overlay);
    // Clears depth only, so what the main camera drew stays visible behind the UI.
    d.uiCamera->SetClearFlags(CameraClearFlags::Depth);
    d.uiCamera->SetOrthographicSize(5);
    d.uiCamera->SetFarClipPlane(200);
    d.uiCamera->SetCullingMask(1u << kUILayer);
    d.mainCamera->Stack().Add(d.uiCamera);

    auto canvasGo = GameObject::Create("Canvas");
    d.canvas = canvasGo->AddComponent<Canvas>();
    d.canvas->SetWorldCamera(d.uiCamera);
    auto scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    // Match 0 takes the scale from the width alone: a screen 360 pixels wide gives 0.5, whatever
    // its height.
    scaler->SetMatchWidthOrHeight(0);
    canvasGo->AddComponent<GraphicRaycaster>();

    auto panelRt = Ui("Panel", canvasGo);
    // Fills the lower 62 percent of the canvas less 20 units on each side. On a 720 by 1280 screen
    // that is 680 by 753.6.
    panelRt->Set({0, 0}, {1, 0.62f}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    auto panelImg = panelRt->GetGameObject()->AddComponent<Image>();
    panelImg->SetSprite(panelSprite);
    panelImg->SetType(Image::Type::Sliced);

    d.title = Label("Title", panelRt->GetGameObject(), "Hello <b>你好</b> مرحبا <color=#FFD040>สวัสดี</color>",
                    40, Color::White(), TextAnchor::UpperCenter);
    // Replaces Label's full stretch with a strip along the panel's top, 60 high and 24 in from the
    // top and both sides. Measured down from the panel's top, the title takes 24 to 84, the button
    // 100 to 190 and the toggles 220 to 300.
    d.title->GetRectTransform()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 60});

    // Button.
    auto buttonRt = Ui("Button", panelRt->GetGameObject());
    buttonRt->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {320, 90});
    auto buttonImg = buttonRt->GetGameObject()->AddComponent<Image>();
    buttonImg->SetSprite(whiteSprite);
    buttonImg->SetType(Image::Type::Sliced);
    buttonImg->SetColor(Color::FromBytes(60, 130, 220));
    d.button = buttonRt->GetGameObject()->AddComponent<Button>();
    // The listener copies the shared pointer, not d, so it and the returned scene count in the
    // same int after this function ends.
    auto clicks = d.clicks;
    d.button->onClick.AddListener([clicks] { ++*clicks; });
    Label("Label", buttonRt->GetGameObject(), "Deal", 40, Color::White(), TextAnchor::MiddleCenter);

    // Toggle group in a horizontal layout.
    auto togglesRt = Ui("Toggles", panelRt->GetGameObject());
    togglesRt->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -220}, {600, 80});
    auto row = togglesRt->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(20);
    d.group = togglesRt->GetGameObject()->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        auto t = Ui("Toggle" + std::to_string(i), togglesRt->GetGameObject());
        auto bg = t->GetGameObject()->AddComponent<Image>();
        bg->SetSprite(whiteSprite);
        bg->SetType(Image::Type::Sliced);
        bg->SetColor(Color::FromBytes(230, 230, 235));
        auto mark = Ui("Checkmark", t->GetGameObject());
        mark->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {56, 56});
        auto markImg = mark->GetGameObject()->AddComponent<Image>();
        markImg->SetSprite(checkSprite);
        markImg->SetRaycastTarget(false);
        auto label = Label("Label", t->GetGameObject(), "Mode " + std::to_string(i + 1), 30,
                           Color::FromBytes(30, 30, 40), TextAnchor::MiddleRight);
        // Moved left by 10 and narrowed by 20, the label keeps its left edge and gains a right
        // margin of 20.
        label->GetRectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, 0}, {-20, 0});
        auto toggle = t->GetGameObject()->AddComponent<Toggle>();
        toggle->SetGraphic(markImg);
        // The check mark appears or vanishes at once, with no fade for a test to wait out.
        toggle->SetToggleTransition(ToggleTransition::None);
        // Set silently and before joining the group, so the group starts with just the first
        // toggle on and no change is reported.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(d.group);
        d.toggles.push_back(toggle);
    }

    // Scroll list: a masked viewport with a vertical list that fits its rows.
    auto scrollRt = Ui("Scroll", panelRt->GetGameObject());
    // Shrinking by 340 and moving down by 130 puts the top edge 170 + 130 = 300 below the panel's
    // top, right under the toggles, and the bottom edge 40 above the panel's bottom.
    scrollRt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -130}, {-80, -340});
    auto scrollBg = scrollRt->GetGameObject()->AddComponent<Image>();
    scrollBg->SetColor(Color::FromBytes(10, 16, 26, 200));
    d.scroll = scrollRt->GetGameObject()->AddComponent<ScrollRect>();
    d.scroll->SetHorizontal(false);
    auto viewport = Ui("Viewport", scrollRt->GetGameObject());
    viewport->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
    viewport->GetGameObject()->AddComponent<RectMask>();
    auto content = Ui("Content", viewport->GetGameObject());
    // Pinned to the viewport's top with a top pivot, so the list grows downwards. Its height
    // starts at 0 and comes from the size fitter below.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(8);
    column->SetPadding({8, 8, 8, 8});
    // Rows keep their preferred 64 and are not stretched to fill spare height.
    column->SetChildForceExpandHeight(false);
    // Twelve rows of 64, eleven gaps of 8 and 16 of padding make 872. The viewport is about 398
    // high on a 720 by 1280 screen, so there is something to scroll.
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 12; ++i) {
        auto r = Ui("Row" + std::to_string(i), content->GetGameObject());
        auto img = r->GetGameObject()->AddComponent<Image>();
        img->SetSprite(whiteSprite);
        img->SetType(Image::Type::Sliced);
        img->SetColor(i % 2 ? Color::FromBytes(70, 90, 120) : Color::FromBytes(90, 110, 140));
        r->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(64);
        Label("Label", r->GetGameObject(), "Row " + std::to_string(i + 1), 28, Color::White(),
              TextAnchor::MiddleLeft)
            ->GetRectTransform()
            ->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-20, 0});
    }
    d.scroll->SetContent(content);
    d.scroll->SetViewport(viewport);

    // Has to follow the last child: it reaches only objects that exist by now, and the UI camera
    // would not draw one left on another layer.
    canvasGo->SetLayerRecursively(kUILayer);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return d;
}

}  // namespace testing_support
