// LaunchedTable: the card table after the real launch at 720x1280, headless or in a window, for the
// table's benchmarks; null table when it does not load.
#pragma once

#include <memory>

#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "tests/desktop/card_table.h"

namespace bench_support {

struct LaunchedTable {
    std::unique_ptr<testing_support::TestApp> app;
    std::shared_ptr<testing_support::CardTable> table;

    explicit LaunchedTable(bool windowed) {
        Zanvo::Z::Reset();
        testing_support::TestAppOptions options;
        options.windowed = windowed;
        options.logLevel = engine::LogLevel::Warning;
        app = std::make_unique<testing_support::TestApp>(options);
        if (!testing_support::LaunchGame(*app)) return;
        table = testing_support::CardTable::Build(*app);
    }
    virtual ~LaunchedTable() {
        if (table) table->ZDestroy();
        table.reset();
        app.reset();
        Zanvo::ZEntry::SetGameSetup({});
        Zanvo::Z::Reset();
    }
    LaunchedTable(const LaunchedTable&) = delete;
    LaunchedTable& operator=(const LaunchedTable&) = delete;
};

}  // namespace bench_support
