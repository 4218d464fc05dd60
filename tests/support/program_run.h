// The real program run as a child process, the way a player or a script starts it: its exit status and the
// lines it wrote.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit (a signal ended it)
    std::vector<std::string> lines;
};

// Runs the built program with the arguments (a shell word list), stdout and stderr together.
ProgramRun RunProgram(const std::string& arguments);

// Index of the first line from `from` on that contains the text; -1 when none does.
int Find(const ProgramRun& run, const std::string& text, int from = 0);
int Count(const ProgramRun& run, const std::string& text);
std::string Joined(const ProgramRun& run);

}  // namespace testing_support
