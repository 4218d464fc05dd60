// TestHttpServer: an HTTP server on 127.0.0.1 and a free port, serving on its own threads for the length of a
// test. Every response carries a Date header (the library's server sends none). Register routes on Routes()
// before Start().
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    httplib::Server& Routes() { return server_; }
    // Binds and starts serving; false when no port could be bound.
    bool Start();
    void Stop();

    int Port() const { return port_; }
    std::string Url(const std::string& path = "") const;
    // The Date header's text; by default the current time in the HTTP date format.
    void SetDate(std::string text);
    static std::string HttpDate(std::time_t utc);

    // For slow routes: waits up to the given time, returning early when the server stops.
    void Sleep(double seconds);
    // Requests served so far.
    int Served() const { return served_.load(); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    std::string date_;
    std::atomic<int> served_{0};
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int ClosedPort();
// A socket listening on 127.0.0.1 and a free port (set in port), for servers that speak raw bytes; -1 when
// none could be made.
int LoopbackListener(int& port);

}  // namespace testing_support
