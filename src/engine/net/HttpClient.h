#pragma once
// HTTP GET and POST returning text. Requests run on a worker thread; answers come back on the main thread
// through the main-thread queue (drained at the start of each frame).
// Only http and https addresses are fetched, redirects included; redirects are followed. A body
// is capped after decompression (a small gzip answer can unpack to gigabytes): a larger one is a
// failure, not a cut-short success.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpSession.h"

namespace wf {

struct HttpResponse {
    bool ok = false;    // transfer completed with a 2xx status
    long status = 0;    // HTTP status, 0 when no answer came
    std::string body;   // response body as text
    std::string error;  // what went wrong, for the log; empty when ok
};

// One request of any kind; Get and GetBlocking are the common case of it.
struct HttpRequest {
    static constexpr size_t kDefaultMaxBodyBytes = size_t{16} << 20;

    std::string url;
    std::string method = "GET";                    // "GET" or "POST"
    std::string body;                              // sent with POST
    std::string contentType = "application/json";  // of the POST body
    float timeoutSeconds = 10.0f;                  // bounds the whole transfer (10 s when not above 0)
    size_t maxBodyBytes = kDefaultMaxBodyBytes;    // answers larger than this (decompressed) fail
};

class HttpClient {
  public:
    HttpClient() = default;
    ~HttpClient();  // waits for requests still running
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static constexpr size_t kDefaultMaxBodyBytes = HttpRequest::kDefaultMaxBodyBytes;

    static HttpClient& Global();
    // Starts a GET; done runs later on the main thread, exactly once. timeoutSeconds bounds the
    // whole transfer (10 s when not above 0); a body past maxBodyBytes (decompressed) fails it.
    void Get(const std::string& url, std::function<void(const HttpResponse&)> done,
             float timeoutSeconds = 10.0f, size_t maxBodyBytes = kDefaultMaxBodyBytes);
    // The same request, answered on the calling thread (tools and tests).
    HttpResponse GetBlocking(const std::string& url, float timeoutSeconds = 10.0f,
                             size_t maxBodyBytes = kDefaultMaxBodyBytes);
    // Any request; done runs later on the main thread, exactly once.
    void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);
    // Any request, answered on the calling thread (worker threads of other services, tests).
    HttpResponse SendBlocking(const HttpRequest& request);
    // The same over the session's connection, kept for the session's next request.
    HttpResponse SendBlocking(const HttpRequest& request, HttpSession& session);
    // Waits for requests still running (shutdown). Their answers stay queued for the main thread.
    void WaitAll();
    // Requests whose worker has not finished yet.
    int Running();

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<bool> finished;  // guarded by mutex_
    };
    void ReapFinished();

    std::mutex mutex_;
    std::vector<Worker> workers_;
};

}  // namespace wf
