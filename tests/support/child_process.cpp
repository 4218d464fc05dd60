/*
 * Starts a program with fork and exec and gathers its stdout and stderr through one pipe. Read is
 * the one place that takes bytes from the pipe; WaitForLine and Wait call it in short slices until
 * their time is up. Output piles up in output_, while scanned_ marks how far WaitForLine has
 * looked. Once status_ is set the process has been reaped, and no more signals go to its pid.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, std::vector<std::string> env) {
    // Everything the child needs is made before the fork: after it only exec may follow.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        // An inherited variable is dropped when env sets the same name, so the child sees one
        // value: with "LANG=C" in env, the parent's LANG entry is left out.
        bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& set) {
            return set.substr(0, set.find('=')) == name;
        });
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    // These hold pointers into the strings of argv and environment, so neither list may change
    // between here and the exec.
    std::vector<char*> args, envp;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    int pipeFds[2];
    // O_CLOEXEC closes both pipe ends at the exec; the copies made by dup2 do not carry the flag
    // and stay open as the child's output. An early return leaves pid_ at -1, so Started() is
    // false.
    if (argv.empty() || pipe2(pipeFds, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        execvpe(args[0], args.data(), envp.data());
        // Reached only when the exec failed. _exit skips the exit handlers and buffers copied from
        // the parent. Started() is still true in this case, and Wait reports 127.
        _exit(127);
    }
    // The parent must drop its write end, or the pipe would never report the end of the output.
    close(pipeFds[1]);
    out_ = pipeFds[0];
    if (pid_ < 0) {
        close(out_);
        out_ = -1;
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

bool ChildProcess::Read(double seconds) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    // A timeout also returns true: false is kept for the end of the output, so callers watch the
    // time themselves.
    if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return true;
    char buffer[4096];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) {
        close(out_);
        out_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<size_t>(n));
    return true;
}

std::optional<std::string> ChildProcess::WaitForLine(const std::function<bool(const std::string&)>& test,
                                                     double seconds) {
    auto start = Clock::now();
    for (;;) {
        // Lines that fail the test are passed over for good, and a later call goes on after the
        // last line looked at. Text without its newline yet waits in output_ until the rest
        // arrives.
        for (size_t end; (end = output_.find('\n', scanned_)) != std::string::npos; scanned_ = end + 1) {
            std::string line = output_.substr(scanned_, end - scanned_);
            if (test(line)) {
                scanned_ = end + 1;
                return line;
            }
        }
        double left = seconds - SecondsSince(start);
        if (left <= 0 || !Read(std::min(left, 0.1))) return std::nullopt;
    }
}

bool ChildProcess::WaitForText(const std::string& text, double seconds) {
    return WaitForLine([&](const std::string& line) { return line.find(text) != std::string::npos; }, seconds)
        .has_value();
}

void ChildProcess::Signal(int signal) const {
    if (pid_ > 0 && !status_) kill(pid_, signal);
}

std::optional<int> ChildProcess::Wait(double seconds) {
    auto start = Clock::now();
    while (!status_ && pid_ > 0) {
        int raw = 0;
        pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            // A normal exit with 3 gives 3; an end by SIGKILL (9) gives 137.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        double left = seconds - SecondsSince(start);
        if (left <= 0) break;
        // Reading while waiting keeps the pipe from filling up, which would block a child that
        // writes a lot and keep it from ever exiting.
        if (!Read(std::min(left, 0.05))) usleep(10000);  // the output ended; the exit is near
    }
    while (Read(0)) {
        if (out_ < 0) break;
        pollfd p{out_, POLLIN, 0};
        // Read(0) is also true when nothing is there, so this check ends the loop if some other
        // process still holds the pipe open.
        if (poll(&p, 1, 0) <= 0) break;
    }
    return status_;
}

double ChildProcess::CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The program name stands in parentheses and may itself hold spaces or ')', so the fields are
    // counted from the last one.
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Counting starts at the state field, which puts utime at 11 and stime at 12. With 100 ticks a
    // second, 150 and 50 ticks give 2.0 seconds.
    for (int i = 0; i < 13 && fields >> field; ++i)
        if (i >= 11) ticks += std::atof(field.c_str());  // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace testing_support
