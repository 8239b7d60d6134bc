/*
 * Runs HTTP requests through libcurl, either on the calling thread or on one new thread per
 * request. Both ways end in the Perform that takes a handle: it sets the options, runs the
 * transfer and turns the outcome into an HttpResponse, with failures told by ok and error. A
 * thread started by Send posts its answer to the MainThreadQueue, then marks itself finished; a
 * later Send or WaitAll joins it. mutex_ guards the worker list and the finished flags. A session
 * keeps its handle between requests, so two threads must not use one session at the same time.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace wf {
namespace {

constexpr float kDefaultTimeout = 10.0f;

// Requests may start on several threads at once; call_once lets one of them initialise libcurl
// while the others wait. A failure is logged and not tried again.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            Log::Error("HTTP: the transfer library did not start");
    });
}

// Passed to Collect as its user pointer. It points at the response's own body, so both must
// outlive the transfer.
struct Body {
    std::string* text;
    size_t limit;
    bool tooLarge = false;
};

// Gets the body after decompression; answering less than it was given stops the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // A body of exactly the limit passes. With a limit of 10 and 8 bytes held, a piece of 3 is
    // refused whole, and tooLarge records the reason, since libcurl reports just a failed write.
    if (body->text->size() + n > body->limit) {
        body->tooLarge = true;
        return 0;
    }
    body->text->append(data, n);
    return n;
}

// Whole megabytes, rounded down: 16 << 20 gives 16 MB, one and a half give 1 MB, and 1000 stays
// 1000 bytes.
std::string Megabytes(size_t bytes) {
    return bytes >= (size_t{1} << 20) ? Str(bytes >> 20, " MB") : Str(bytes, " bytes");
}

// The request on a handle made beforehand (fresh, or reset: a reset handle keeps its connection).
HttpResponse Perform(CURL* curl, const HttpRequest& request) {
    HttpResponse response;
    const std::string& url = request.url;
    const float timeoutSeconds = request.timeoutSeconds;
    const size_t maxBodyBytes = request.maxBodyBytes;
    if (request.method != "GET" && request.method != "POST") {
        response.error = Str("method ", request.method, " is not supported");
        return response;
    }
    if (url.empty()) {
        response.error = "no address given";
        return response;
    }
    const long timeoutMs =
        static_cast<long>((timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeout) * 1000.0f);
    // libcurl keeps a pointer to this buffer. It starts zeroed, so an empty text after a failure
    // means no detail was written and the general message is used.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Addresses come from settings and tables: never let one read a local file or another scheme.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // libcurl takes 0 as no time limit, so short timeouts are raised to 1 ms: 0.0004 s becomes
    // 0.4, is cut to 0, then lifted to 1.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, timeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM in worker threads
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Whiskerfall");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    Body body{&response.body, maxBodyBytes};
    // Collect has to count even with the length check below, since an answer may state no length,
    // and a stated one is the size before decompression.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // A stated length past the cap is refused before anything is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    curl_slist* headers = nullptr;
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so request must stay unchanged until the transfer ends.
        // The size is given separately, which lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        headers = curl_slist_append(headers, Str("Content-Type: ", request.contentType).c_str());
        headers = curl_slist_append(headers, "Expect:");  // no wait for a 100-continue
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }

    const CURLcode rc = curl_easy_perform(curl);
    // Read after failures too, so a transfer that broke off midway can carry both a status and an
    // error.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // The list must last until the transfer is over. The handle still holds pointers to it and to
    // the locals here, so the callers clean up or reset the handle before anything else uses it.
    curl_slist_free_all(headers);

    // Tested first, because a refusal by Collect also makes rc an error, and its message would
    // hide the real reason. The part already received is dropped.
    if (body.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error = Str("the answer is larger than ", Megabytes(maxBodyBytes));
        response.body.clear();
        response.ok = false;
    } else if (rc != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
        response.ok = false;
    } else if (response.status < 200 || response.status >= 300) {
        // The body is kept here, so the caller can still read what came with a 404, for example.
        response.error = Str("HTTP ", response.status);
        response.ok = false;
    } else {
        response.ok = true;
    }
    return response;
}

HttpResponse NoHandle() {
    HttpResponse response;
    response.error = "the transfer could not be set up";
    return response;
}

// The request on a handle of its own.
HttpResponse Perform(const HttpRequest& request) {
    GlobalInitOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return NoHandle();
    HttpResponse response = Perform(curl, request);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace

HttpClient::~HttpClient() {
    WaitAll();
}

HttpClient& HttpClient::Global() {
    // Never destroyed: workers may still post to the main-thread queue while statics go away.
    static HttpClient* client = new HttpClient();
    return *client;
}

void HttpClient::ReapFinished() {
    std::vector<std::thread> done;
    {
        std::lock_guard lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (*it->finished) {
                done.push_back(std::move(it->thread));
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined after the lock is released, so other calls need not wait for it. These threads have
    // set their flag already and have little left to do.
    for (auto& t : done) t.join();
}

void HttpClient::Get(const std::string& url, std::function<void(const HttpResponse&)> done,
                     float timeoutSeconds, size_t maxBodyBytes) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = maxBodyBytes;
    Send(std::move(request), std::move(done));
}

void HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    // Joins the threads of earlier requests, so the list does not grow with every request sent.
    ReapFinished();
    auto finished = std::make_shared<bool>(false);
    // Held until the worker is in the list; a thread that finishes quickly waits here before it
    // can set its flag.
    std::lock_guard lock(mutex_);
    std::thread worker([this, request = std::move(request), finished, done = std::move(done)]() mutable {
        HttpResponse response = Perform(request);
        // Posted before the flag is set, so a worker that counts as finished already has its
        // answer in the queue.
        MainThreadQueue::Global().Post([done = std::move(done), response = std::move(response)] {
            if (done) done(response);
        });
        std::lock_guard lock(mutex_);
        *finished = true;
    });
    workers_.push_back(Worker{std::move(worker), std::move(finished)});
}

HttpResponse HttpClient::GetBlocking(const std::string& url, float timeoutSeconds, size_t maxBodyBytes) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = maxBodyBytes;
    return Perform(request);
}

// Stays out of the worker list: WaitAll does not wait for this request and Running does not count
// it.
HttpResponse HttpClient::SendBlocking(const HttpRequest& request) {
    return Perform(request);
}

HttpResponse HttpClient::SendBlocking(const HttpRequest& request, HttpSession& session) {
    GlobalInitOnce();
    // The handle is made on the session's first request. If that fails it stays null, and the next
    // request tries again.
    if (!session.handle_) session.handle_ = curl_easy_init();
    if (!session.handle_) return NoHandle();
    CURL* curl = static_cast<CURL*>(session.handle_);
    HttpResponse response = Perform(curl, request);
    curl_easy_reset(curl);  // nothing of this request stays pointed at; the connection does
    return response;
}

void HttpClient::WaitAll() {
    std::vector<Worker> all;
    {
        std::lock_guard lock(mutex_);
        // The list is taken out under the lock and joined without it, because each worker needs
        // mutex_ to set its flag; joining under the lock would wait forever. Requests sent after
        // the swap are not waited for.
        all.swap(workers_);
    }
    for (auto& w : all) w.thread.join();
}

int HttpClient::Running() {
    std::lock_guard lock(mutex_);
    int running = 0;
    // Finished workers stay listed until a later Send or WaitAll, so the size of the list would
    // count too many.
    for (auto& w : workers_)
        if (!*w.finished) ++running;
    return running;
}

}  // namespace wf
