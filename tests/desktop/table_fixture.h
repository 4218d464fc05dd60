// The card table after the real launch, for the table's tests: a window of the size asked, the program's
// launch on the built content, and a CardTable built and laid out on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "tests/desktop/card_table.h"
#include "tests/support/test_app.h"

namespace table_fixture {

inline testing_support::TestAppOptions Screen(int width, int height) {
    testing_support::TestAppOptions options;
    options.width = width;
    options.height = height;
    if (const char* window = std::getenv("SOLITAIRE_TEST_WINDOW"); window && *window == '1')
        options.windowed = true;
    return options;
}

class TableTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (table) table->ZDestroy();
        table.reset();
        app.reset();
        Zanvo::ZEntry::SetGameSetup({});
        Zanvo::Z::Reset();
    }

    // A launched game in a window of this size with its table built.
    void Start(int width = 720, int height = 1280) {
        Zanvo::Z::Reset();
        app.emplace(Screen(width, height));
        ASSERT_TRUE(testing_support::LaunchGame(*app));
        table = testing_support::CardTable::Build(*app);
        ASSERT_TRUE(table);
    }

    // Writes a screenshot into the build's screenshots folder (its window folder for a windowed run) and
    // names it on the output.
    void Shoot(const std::string& name) {
        app->StepFrames(1);
        auto folder = std::filesystem::path(SOLITAIRE_BINARY).parent_path().parent_path() / "screenshots";
        if (!app->App().Config().headless) folder /= "window";
        auto file = folder / name;
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "screenshot: " << file.string() << "\n";
    }

    std::optional<testing_support::TestApp> app;
    std::shared_ptr<testing_support::CardTable> table;
};

}  // namespace table_fixture
