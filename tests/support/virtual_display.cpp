/*
 * Starts Xvfb as a child process, takes the display name from the number it prints, and ends it on
 * destruction.
 */
#include "tests/support/virtual_display.h"

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace testing_support {

bool VirtualDisplay::Available() {
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to the usual system folders.
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "Xvfb")) return true;
    return false;
}

VirtualDisplay::VirtualDisplay() {
    // The server picks a free display and writes its number on the output.
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "Xvfb", "-displayfd", "1", "-screen", "0", "1280x1400x24", "-nolisten", "tcp"});
    // The output can hold other messages too, so only a line made up of digits counts: "99"
    // becomes ":99".
    auto number = server_->WaitForLine(
        [](const std::string& line) {
            return !line.empty() &&
                   std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c); });
        },
        20);
    if (number) name_ = ":" + *number;
}

VirtualDisplay::~VirtualDisplay() {
    if (!server_) return;
    // SIGTERM lets the server remove its display's lock and socket before it exits.
    server_->Signal(SIGTERM);
    server_->Wait(5);
}

}  // namespace testing_support
