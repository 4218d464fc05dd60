// Frame loop and settings store costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/app.h"
#include "engine/store/settings_store.h"

namespace {

std::string TempDir() {
    // mkdtemp replaces the X characters in place and creates the folder, so each call gets its
    // own.
    std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void EmptyFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    auto dir = TempDir();
    engine::AppConfig config;
    config.headless = true;
    config.dataDir = dir;
    engine::App app(config);
    app.Init();
    for (auto _ : state)
        app.Frame();
    // The app must let go of its data folder before the folder is deleted.
    app.Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(EmptyFrame);

void StoreSave200KB(benchmark::State& state) {
    auto dir = TempDir();
    engine::SettingsStore store;
    store.Open(std::filesystem::path(dir) / "settings.db");
    std::string text(200 * 1024, 'a');
    int i = 0;
    for (auto _ : state) {
        // Turns one more byte into 'b' per pass, so the saved text differs from the previous one
        // for the first 204800 passes, until the index wraps round.
        text[i++ % text.size()] = 'b';
        store.SetString("archive", text);
        benchmark::DoNotOptimize(store.Save());
    }
    store.Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreSave200KB)->Unit(benchmark::kMillisecond);

}  // namespace
