// Launch time: the program started headless (or in a window, when a display is there) from an empty data
// folder, timed from the process start to the log line of the completed launch; and, for scale, a start that
// quits after its first frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Seconds from the start of the command to the first output line holding `marker` (to its exit when the
// marker is empty); negative when the marker never came.
double TimeTo(const std::string& arguments, const std::string& marker) {
    auto dir = TempDir();
    std::string command = std::string(SOLITAIRE_BINARY) + " " + arguments + " --data-dir " + dir + " 2>&1";
    auto start = std::chrono::steady_clock::now();
    double seconds = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, pipe))
            if (seconds < 0 && !marker.empty() && std::string(line).find(marker) != std::string::npos)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (pclose(pipe) == 0 && marker.empty())
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove_all(dir);
    return seconds;
}

void Measure(benchmark::State& state, const std::string& arguments, const std::string& marker) {
    for (auto _ : state) {
        double seconds = TimeTo(arguments, marker);
        if (seconds < 0) {
            state.SkipWithError("the program did not get there");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void StartAndQuit(benchmark::State& state) {
    Measure(state, "--headless --frames 1", "");
}
BENCHMARK(StartAndQuit)->UseManualTime()->Unit(benchmark::kMillisecond);

void LaunchHeadless(benchmark::State& state) {
    Measure(state, "--headless --frames 400 --log-level info", "LaunchComplete");
}
BENCHMARK(LaunchHeadless)->UseManualTime()->Unit(benchmark::kMillisecond);

// In a window the splash plays in real time.
void LaunchInWindow(benchmark::State& state) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::string(driver) == "dummy")) {
        state.SkipWithError("no display");
        return;
    }
    Measure(state, "--frames 400 --log-level info", "LaunchComplete");
}
BENCHMARK(LaunchInWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
