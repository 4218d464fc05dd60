/*
 * Builds the small world in which panel and object tests run. The constructor resets the global Z
 * state, registers the component types and writes one atlas. A test then adds its templates, calls
 * OpenContent to write and open the catalog, and calls MakeEntry to build the entry object and
 * start it. Pump and Step move the app on from there, and the destructor resets Z again so that
 * the next test does not meet this one's modules.
 */
#include "tests/framework/ui_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/anim/animation.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/entry/z.h"
#include "framework/ui/framework_component_types.h"

namespace testing_support {
namespace {

// Grows the object itself, which the empty path stands for, from 0.8 to full size. The closing
// clip runs the same values backwards, so it begins at the scale where this one ends.
const char* kOpening = R"({"name": "opening", "length": 0.25, "curves": [
    {"path": "", "property": "scale.x", "keys": [[0, 0.8], [0.25, 1]]},
    {"path": "", "property": "scale.y", "keys": [[0, 0.8], [0.25, 1]]}]})";
const char* kClosing = R"({"name": "closing", "length": 0.25, "curves": [
    {"path": "", "property": "scale.x", "keys": [[0, 1], [0.25, 0.8]]},
    {"path": "", "property": "scale.y", "keys": [[0, 1], [0.25, 0.8]]}]})";

}  // namespace

void AssetFolder::AddTemplate(const std::string& address, const std::string& json) {
    // The running number keeps file names unique and free of the address, which may contain
    // slashes. The first template becomes templates/0.json.
    std::string file = "templates/" + std::to_string(templates_++) + ".json";
    Write(file, json);
    Add(address, file, "template");
}

UiWorld::UiWorld(TestAppOptions options) : app(std::move(options)) {
    Zanvo::Z::Reset();
    Zanvo::RegisterFrameworkComponentTypes();
    loader = &app.App().Service<engine::AssetLoader>();
    // The 64 x 64 page is divided into four 32 x 32 sprites, a to d, that fill it without gaps.
    assets.WritePng("atlases/ui_0.png", 64, 64, 0xe0c050ff);
    assets.Write("atlases/ui.json", R"({"pixelsPerUnit": 100, "pages": ["ui_0.png"], "sprites": [
        {"name": "a", "rect": [0, 0, 32, 32]}, {"name": "b", "rect": [32, 0, 32, 32]},
        {"name": "c", "rect": [0, 32, 32, 32]}, {"name": "d", "rect": [32, 32, 32, 32]}]})");
    assets.Add(kUiAtlas, "atlases/ui.json", "spriteatlas");
}

UiWorld::~UiWorld() {
    Zanvo::Z::Reset();
}

void UiWorld::OpenContent() {
    // The catalog lists what has been added up to now, so it is written just before it is opened.
    // A failure is reported to the test but does not stop it.
    assets.WriteCatalog();
    if (!loader->OpenContent(assets.Folder())) ADD_FAILURE() << "the test content does not open";
}

void UiWorld::MakeEntry(const std::vector<Zanvo::ZPanel::Ptr>& panels) {
    using namespace engine;
    root = GameObject::Create("Entry");
    // Kept inactive while it is built, so that the entry does not start before it has its template
    // and its registerModules. Activating the root at the end and stepping one frame starts it
    // with everything in place.
    root->SetActive(false);
    baseCamera = GameObject::Create("MainCamera", root)->AddComponent<Camera>();
    baseCamera->SetOrthographicSize(6.4f);
    baseCamera->SetBackgroundColor(Color::FromBytes(20, 60, 30));
    templateCamera = GameObject::Create("UICamera", root)->AddComponent<Camera>();
    templateCamera->SetClearFlags(CameraClearFlags::Depth);
    templateCamera->SetOrthographicSize(6.4f);
    auto canvasObject = GameObject::Create("UICanvas", root);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->SetLayer(5);
    templateCanvas = canvasObject->AddComponent<Canvas>();
    templateCanvas->SetWorldCamera(templateCamera);
    auto scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    auto clips = canvasObject->AddComponent<Animation>();
    clips->SetPlayAutomatically(false);
    clips->AddClip(AnimationClip::Parse(kOpening, "opening"), "opening");
    clips->AddClip(AnimationClip::Parse(kClosing, "closing"), "closing");
    templateCanvas->SetEnabled(false);
    GameObject::Create("EventSystem", root)->AddComponent<EventSystem>();
    entry = root->AddComponent<UiTestEntry>();
    entry->SetTemplate(baseCamera, templateCanvas);
    // The panels are copied into the function because the entry keeps it after this call has
    // returned.
    entry->registerModules = [panels](UiTestEntry& e) { e.AddModule(Zanvo::Make<PanelsModule>(panels)); };
    root->SetActive(true);
    app.StepFrames(1);
}

std::shared_ptr<Zanvo::ZUIModule> UiWorld::ui() const {
    return Zanvo::Z::UIModule();
}

bool UiWorld::Pump(const std::function<bool()>& condition, int maxFrames) {
    return app.StepUntil(condition, maxFrames, std::chrono::milliseconds(1));
}

std::string PanelTemplate(const std::string& name, const std::string& color,
                          const std::string& extraRootComponents) {
    // The colour and the extra components are pasted in as raw JSON, so callers must pass valid
    // text. The extra part gets its comma only when it is not empty, which keeps the list valid.
    // Images and sprite names pair up by position: the root shows "a" and the button "b".
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform"}, {"type": "Image", "color": )" +
           color + R"(},
        {"type": "ZSpriteAtlasCollector", "spriteAtlas": ["ui"], "images": ["", "button"],
         "imageSpriteNames": ["a", "b"]})" +
           (extraRootComponents.empty() ? "" : ", " + extraRootComponents) + R"(],
      "children": [{"name": "button", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Image"}, {"type": "Button"}]}]})";
}

}  // namespace testing_support
