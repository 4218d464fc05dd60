// The launch on the built content for tests: a test app, a launch manager made from scene values (without a
// splash video, so it creates the entry object at its first late frame), the game's panels, modules and
// launch loader, and counts of the log.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "desktop/game_launch.h"
#include "desktop/game_panels.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/object_template.h"
#include "engine/device/device.h"
#include "engine/text/font_registry.h"
#include "framework/entry/z.h"
#include "framework/launch/launch_component_types.h"
#include "framework/launch/z_launch_manager.h"
#include "framework/ui/framework_component_types.h"
#include "sdk/facade/sdk_component_types.h"
#include "tests/support/built_assets.h"
#include "tests/support/test_app.h"

namespace launch_fixture {

using testing_support::BuiltAssets;

class LaunchTest : public ::testing::Test {
protected:
    using Json = engine::json::Json;
    static constexpr const char* kEntryTemplate = "Assets/ZBundles/Prefabs/Entry.prefab";

    void SetUp() override {
        Zanvo::Z::Reset();
        Zanvo::RegisterFrameworkComponentTypes();
        Zanvo::RegisterLaunchComponentTypes();
        Kuzo::RegisterSdkComponentTypes();  // the first scene carries the SDK object
        fallbacksBefore_ = engine::FontRegistry::Global().FallbackFonts().size();
    }
    void TearDown() override {
        Zanvo::ZEntry::SetGameSetup({});
        app.reset();
        engine::FontRegistry::Global().TrimFallbacks(fallbacksBefore_);
        Zanvo::Z::Reset();
    }

    // A new app on the built content, in English.
    testing_support::TestApp& Start(testing_support::TestAppOptions options = {}) {
        app.reset();
        app.emplace(std::move(options));
        engine::Device::Current().Overrides().language = engine::SystemLanguage::English;
        EXPECT_TRUE(Loader().OpenContent(BuiltAssets()));
        return *app;
    }
    engine::AssetLoader& Loader() { return app->App().Service<engine::AssetLoader>(); }

    engine::Ref<Zanvo::ZLaunchManager> Manager(Json fields = Json::object()) {
        Json component = {{"type", "ZLaunchManager"}, {"_entryTemplate", kEntryTemplate}};
        component.update(fields);
        std::string error;
        auto tmpl = engine::ObjectTemplate::Parse({{"name", "LaunchManager"}, {"components", {component}}},
                                                  false, error);
        EXPECT_TRUE(tmpl) << error;
        auto go = tmpl ? tmpl->Instantiate() : nullptr;
        return go ? go->GetComponent<Zanvo::ZLaunchManager>() : nullptr;
    }

    // The game's part of the launch: its panels, modules and launch loader.
    static void InstallGame() {
        desktop::InstallGamePanels();
        desktop::InstallGameLaunch();
    }

    int Count(engine::LogLevel level, const std::string& fragment) {
        int n = 0;
        for (const auto& line : app->Logs().Lines())
            n += line.level == level && line.text.find(fragment) != std::string::npos;
        return n;
    }
    // Launches completed so far.
    int Launches() {
        int n = 0;
        for (const auto& line : app->Logs().Lines())
            n += line.level == engine::LogLevel::Info && line.text == "LaunchComplete";
        return n;
    }
    // Steps frames, giving worker threads a moment between them; false when maxFrames passed first.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        return app->StepUntil(condition, maxFrames, std::chrono::microseconds(500));
    }

    std::optional<testing_support::TestApp> app;

private:
    size_t fallbacksBefore_ = 0;
};

}  // namespace launch_fixture
