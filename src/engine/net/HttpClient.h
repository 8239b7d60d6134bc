#pragma once
// HTTP GET returning text. Requests run on a worker thread; answers come back on the main thread
// through the main-thread queue (drained at the start of each frame).

#include <functional>
#include <string>

namespace wf {

struct HttpResponse {
    bool ok = false;        // transfer completed with a 2xx status
    long status = 0;        // HTTP status, 0 when no answer came
    std::string body;       // response body as text
    std::string error;      // what went wrong, for the log; empty when ok
};

class HttpClient {
public:
    static HttpClient& Global();
    // Starts a GET; done runs later on the main thread, exactly once.
    void Get(const std::string& url, std::function<void(const HttpResponse&)> done, float timeoutSeconds = 10.0f);
    // The same request, answered on the calling thread (tools and tests).
    HttpResponse GetBlocking(const std::string& url, float timeoutSeconds = 10.0f);
    // Waits for requests still running (shutdown).
    void WaitAll();
};

}  // namespace wf
