/*
 * Serves HTTP on the loopback address from a background thread, and hands out loopback sockets for
 * tests that need a dead port or a raw listener. Start binds, then runs the serving loop on
 * thread_; a post-routing hook counts responses and fills in their Date header. The test thread
 * and the handlers share date_ and stopping_ under mutex_, while served_ is atomic and needs no
 * lock. Stop wakes handlers waiting in Sleep before it joins the serving thread.
 */
#include "tests/support/test_http_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace testing_support {

TestHttpServer::TestHttpServer() {
    server_.set_post_routing_handler([this](const httplib::Request&, httplib::Response& res) {
        ++served_;
        // A route that sets its own Date keeps it.
        if (!res.has_header("Date")) {
            std::string date;
            {
                std::lock_guard lock(mutex_);
                date = date_;
            }
            res.set_header("Date", date.empty() ? HttpDate(std::time(nullptr)) : date);
        }
    });
}

TestHttpServer::~TestHttpServer() {
    Stop();
}

bool TestHttpServer::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    // The socket listens from the bind on, so connections made before the loop starts wait in the backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would be lost, so Start returns once it runs.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_.is_running();
}

// May be called again, as the destructor does: after the join, thread_ is no longer joinable.
// stopping_ is never cleared, so later Sleep calls return at once.
void TestHttpServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a handler about to wait in Sleep cannot miss it.
        stopping_ = true;
    }
    stopCv_.notify_all();
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::SetDate(std::string text) {
    std::lock_guard lock(mutex_);
    date_ = std::move(text);
}

std::string TestHttpServer::HttpDate(std::time_t utc) {
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    gmtime_r(&utc, &tm);
    char text[40];
    // Fixed name tables keep the text independent of the locale: HttpDate(0) gives "Thu, 01 Jan
    // 1970 00:00:00 GMT".
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

void TestHttpServer::Sleep(double seconds) {
    std::unique_lock lock(mutex_);
    stopCv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping_; });
}

namespace {

// A socket bound to 127.0.0.1 and a free port; -1 when none could be bound.
int BoundSocket(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then reads the choice back.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
        return fd;
    }
    if (fd >= 0) close(fd);
    return -1;
}

}  // namespace

int ClosedPort() {
    int port = -1;
    int fd = BoundSocket(port);
    if (fd >= 0) close(fd);
    return port;
}

// The caller owns the returned descriptor and closes it.
int LoopbackListener(int& port) {
    int fd = BoundSocket(port);
    if (fd >= 0 && listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace testing_support
