// ChildProcess: a program started by a test, with its output (stdout and stderr) read line by line, signals
// sent to it and the processor time it used.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    // Starts argv[0] with the arguments; entries "NAME=value" of env are added to the environment.
    explicit ChildProcess(std::vector<std::string> argv, std::vector<std::string> env = {});
    // Kills the process when it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // Reads output until a line meets the test; that line, or nothing when the seconds pass or the output
    // ends.
    std::optional<std::string> WaitForLine(const std::function<bool(const std::string&)>& test,
                                           double seconds);
    bool WaitForText(const std::string& text, double seconds);

    void Signal(int signal) const;
    // Waits for the end: the exit code, or 128 + the signal that ended it; nothing when the seconds pass.
    std::optional<int> Wait(double seconds);
    // Seconds of processor time used so far (user and system, every thread).
    double CpuSeconds() const;
    // All the output read so far.
    const std::string& Output() const { return output_; }

private:
    // Reads what is there, waiting up to the seconds for some; false at the end of the output.
    bool Read(double seconds);

    pid_t pid_ = -1;
    int out_ = -1;
    std::optional<int> status_;
    std::string output_;
    size_t scanned_ = 0;
};

}  // namespace testing_support
