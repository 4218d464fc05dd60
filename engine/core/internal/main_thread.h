// The main-thread queue: work from other threads (loads, requests, the host) is posted here and runs on the
// main thread at the completions step of a later frame, never inside the call that posted it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> work, std::string context = "main-thread work");
    // Runs what was posted before this call began; work posted meanwhile waits for the next drain. The
    // number of items run.
    static int Drain();
    static int Pending();
    static void Clear();
    // Called on the posting thread after each post (the frame loop's wake-up); null for none.
    static void SetWaker(std::function<void()> waker);
};

}  // namespace engine
