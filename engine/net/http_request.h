// HttpRequest: one GET or multipart POST in flight, as the game sees it. The transfer runs on a worker thread
// of the HttpClient; its result becomes visible on the main thread, at the completions step of a later frame,
// all at once (IsDone, the status, the headers and the body change together), and only then do the completion
// callbacks run. Success means the request completed with a 2xx status; anything else is a failure with a
// text in Error().
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/http_headers.h"

namespace engine {

struct HttpOptions {
    double connectTimeout = 10;  // seconds to open the connection
    double timeout = 30;         // seconds for the whole request, connection included
    HttpHeaders headers;         // sent with the request
    uint64_t maxBodyBytes = 64ull << 20;
    // When set, a 2xx body is written to this file instead of being kept in memory. The file is complete
    // only when the request succeeded; after a failure it may be missing or partial.
    std::filesystem::path downloadTo;
};

// One part of a multipart form: a text field, or a file when fileName is set.
struct HttpFormField {
    std::string name;
    std::string content;
    std::string fileName;
    std::string contentType;

    static HttpFormField Text(std::string name, std::string value) {
        return {std::move(name), std::move(value), {}, {}};
    }
    static HttpFormField File(std::string name, std::string bytes, std::string fileName,
                              std::string contentType = "application/octet-stream") {
        return {std::move(name), std::move(bytes), std::move(fileName), std::move(contentType)};
    }
};

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using Callback = std::function<void(HttpRequest&)>;
    enum class Method { Get, Post };

    HttpRequest(Method method, std::string url, HttpOptions options);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    Method GetMethod() const { return method_; }
    const std::string& Url() const { return url_; }
    const HttpOptions& Options() const { return options_; }

    // Main-thread view of the result.
    bool IsDone() const { return done_; }
    bool IsSuccess() const { return done_ && error_.empty(); }
    int StatusCode() const { return status_; }  // 0 when no response arrived
    const std::string& Error() const { return error_; }
    const std::string& Body() const { return body_; }
    const HttpHeaders& ResponseHeaders() const { return headers_; }

    // Bytes of the body received so far, and the fraction of the announced length (1 once done).
    uint64_t BytesReceived() const { return received_.load(); }
    float Progress() const;

    // Runs on the main thread when the request is done, in the order added; added after that, it runs in a
    // later frame. Never inside this call.
    void OnComplete(Callback callback);
    // Stops the transfer; the request then completes as failed with the text "canceled".
    void Cancel();
    // Cancels and drops the callbacks: nothing of the caller runs after this.
    void Release();
    bool Released() const { return released_; }

private:
    friend class HttpClient;
    struct Outcome {
        int status = 0;
        std::string error;
        std::string body;
        HttpHeaders headers;
    };
    void Complete(Outcome outcome);
    void RunCallbacks();
    // Worker side: the running transfer registers how to stop it.
    void SetStopper(std::function<void()> stopper);
    bool CancelRequested() const { return cancel_.load(); }

    Method method_;
    std::string url_;
    HttpOptions options_;

    bool done_ = false;
    bool released_ = false;
    int status_ = 0;
    std::string error_;
    std::string body_;
    HttpHeaders headers_;
    std::vector<Callback> callbacks_;
    std::vector<HttpFormField> form_;

    std::atomic<bool> cancel_{false};
    std::atomic<uint64_t> received_{0};
    std::atomic<uint64_t> expected_{0};
    std::mutex stopMutex_;
    std::function<void()> stopper_;
};

}  // namespace engine
