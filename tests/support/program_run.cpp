/*
 * Runs the built program through the shell to its end, splits its output into lines and keeps the
 * exit status. The search helpers then work on those stored lines alone.
 */
#include "tests/support/program_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace testing_support {

ProgramRun RunProgram(const std::string& arguments) {
    ProgramRun run;
    // popen passes on stdout only, so the shell folds stderr into it.
    std::string command = std::string(SOLITAIRE_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string line;
    // c is an int so that EOF stays distinct from a byte of 0xff.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        run.lines.push_back(line);
        line.clear();
    }
    // A last line without a newline is kept too.
    if (!line.empty()) run.lines.push_back(line);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int Find(const ProgramRun& run, const std::string& text, int from) {
    for (int i = from; i < static_cast<int>(run.lines.size()); ++i)
        if (run.lines[i].find(text) != std::string::npos) return i;
    return -1;
}

int Count(const ProgramRun& run, const std::string& text) {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const auto& line : run.lines)
        n += line.find(text) != std::string::npos;
    return n;
}

std::string Joined(const ProgramRun& run) {
    std::ostringstream out;
    for (const auto& line : run.lines)
        out << line << '\n';
    return out.str();
}

}  // namespace testing_support
