#include "engine/app/quit_signals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/core/internal/main_thread.h"

namespace engine {
namespace {

std::atomic<int> gSignal{0};

}  // namespace

void QuitOnSignals() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SDL would turn two of them into a window close
    std::thread([set] {
        for (;;) {
            int s = 0;
            if (sigwait(&set, &s) != 0) continue;
            if (gSignal.exchange(s) != 0) std::_Exit(128 + s);
            MainThread::Post([] {}, "quit signal");  // wakes a waiting frame loop
        }
    }).detach();
}

int QuitSignal() {
    return gSignal.load();
}

}  // namespace engine
