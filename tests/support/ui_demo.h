// The demo gallery: a scene built in code that shows the drawing and UI pieces together, used by the visual
// and input tests. An orthographic camera sees a few sprites (one mirrored, two in a sorting group); an
// overlay camera in its stack draws a canvas with a sliced panel, a button, a toggle group, a scroll list and
// a line of text in several scripts.
//
// Paths: "Main Camera", "Sprites/...", "UI Camera", "Canvas/Panel", "Canvas/Panel/Title",
// "Canvas/Panel/Button" (label "Canvas/Panel/Button/Label"), "Canvas/Panel/Toggles/Toggle0..2",
// "Canvas/Panel/Scroll" (viewport "Canvas/Panel/Scroll/Viewport", rows ".../Viewport/Content/Row0..11"),
// "EventSystem".
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace testing_support {

// A texture whose pixels come from fn(x, y) as 0xRRGGBBAA.
std::shared_ptr<engine::Texture> MakeTexture(int w, int h, const std::function<uint32_t(int, int)>& fn,
                                             const std::string& name = "made");
// A white rounded card face with a dark border; a sliced panel sprite with 16-pixel borders.
std::shared_ptr<engine::Texture> MakeCardTexture(int w, int h, uint32_t mark);
std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::Texture>& texture, float ppu = 100,
                                         engine::Vector4 border = {});

constexpr int kUILayer = 5;

struct DemoScene {
    engine::Ref<engine::Camera> mainCamera, uiCamera;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::ToggleGroup> group;
    std::vector<engine::Ref<engine::Toggle>> toggles;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Text> title;
    std::shared_ptr<int> clicks = std::make_shared<int>(0);
    std::vector<std::shared_ptr<engine::Texture>> textures;  // the sprites point into these
};

// Builds the gallery in the active scene.
DemoScene BuildDemoScene();

}  // namespace testing_support
