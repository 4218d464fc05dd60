// The world of the panel and object tests: a small asset folder (one atlas of four sprites and the templates
// a test writes) opened by the loader, and an entry object made in code with its base camera, the canvas
// template (scaler, camera, 0.25 s "opening" and "closing" clips) and an event system.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/json/record.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/entry/z_entry.h"
#include "framework/ui/z_panel.h"
#include "framework/ui/z_ui_module.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/test_app.h"

namespace testing_support {

inline constexpr const char* kUiAtlas = "Assets/ZBundles/SpriteAtlas/ui.spriteatlas";

class AssetFolder : public AssetFixture {
public:
    // A template file and its catalog entry.
    void AddTemplate(const std::string& address, const std::string& json);

private:
    int templates_ = 0;
};

// The entry of the tests: its template objects come from code; registerModules runs before the base start.
class UiTestEntry : public Zanvo::ZEntry {
public:
    std::function<void(UiTestEntry&)> registerModules;
    void SetTemplate(const engine::Ref<engine::Camera>& base, const engine::Ref<engine::Canvas>& canvas) {
        _baseCamera = base;
        _uiTempleteCanvas = canvas;
    }
    void Start() override {
        if (registerModules) registerModules(*this);
        ZEntry::Start();
    }
};

// A UI module that registers the given panels while it is built, as the game's does.
class PanelsModule : public Zanvo::ZUIModule {
public:
    explicit PanelsModule(const std::vector<Zanvo::ZPanel::Ptr>& panels) {
        for (const auto& panel : panels)
            AddLogic(panel);
    }
};

class UiWorld {
public:
    explicit UiWorld(TestAppOptions options = {});
    ~UiWorld();

    TestApp app;
    AssetFolder assets;
    engine::AssetLoader* loader = nullptr;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Camera> baseCamera;
    engine::Ref<engine::Camera> templateCamera;
    engine::Ref<engine::Canvas> templateCanvas;
    engine::Ref<UiTestEntry> entry;

    // Writes the catalog and opens it; call after adding templates.
    void OpenContent();
    // The entry object with its template objects; started (modules registered) by one frame. The panels are
    // registered on a PanelsModule.
    void MakeEntry(const std::vector<Zanvo::ZPanel::Ptr>& panels = {});
    std::shared_ptr<Zanvo::ZUIModule> ui() const;

    // Steps frames until the condition holds, giving the loader threads real time.
    bool Pump(const std::function<bool()>& condition, int maxFrames = 600);
    void Step(int frames = 1) { app.StepFrames(frames); }
};

// A panel template: a full-screen image showing sprite "a" of the ui atlas, with a centred button
// ("button", 300 x 200, sprite "b"). extraRootComponents are added to the root's component list.
std::string PanelTemplate(const std::string& name, const std::string& color = "[0.2, 0.4, 0.8, 1]",
                          const std::string& extraRootComponents = "");

}  // namespace testing_support
