/*
 * Runs HttpClient against a real HTTP server on the loopback address. The fixture registers the
 * routes, binds a free port and serves from a second thread, while the tests send requests from
 * their own. Blocking calls return the response directly; asynchronous ones leave it in
 * MainThreadQueue until an engine step runs the callback. The client and the queue are global, so
 * each test has to end with no request running and nothing queued.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "../../support/EngineTest.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

namespace wf {
namespace {
using namespace std::chrono_literals;

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int UnusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port stays 0 from the zeroed struct, which asks the system to pick a free one;
    // getsockname then tells which it was.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class HttpClientTest : public test::EngineTest {
  protected:
    // All routes are in place before the listener thread starts, so that thread never sees a
    // half-filled table.
    void SetUp() override {
        EngineTest::SetUp();
        server.Get("/levels.csv", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Id,MapName\n1,map demo\n", "text/csv");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such sheet", "text/plain");
        });
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/levels.csv"); });
        server.Get("/packed", [](const httplib::Request&, httplib::Response& res) {
            // 8 MB of sheet rows sent as a few kilobytes of gzip.
            std::string rows;
            // A row is 34 bytes, so the loop stops after 246724 rows, at the first size of 8388608
            // bytes or more.
            for (int i = 0; rows.size() < (size_t{8} << 20); ++i) rows += "1,,FALSE,FALSE,60,0,0,0,map1,None\n";
            z_stream zs{};
            // Window bits of 15 plus 16 make zlib write a gzip header and trailer instead of its
            // own, to match the Content-Encoding sent below.
            deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
            // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can write
            // everything without growing the buffer.
            std::string packed(deflateBound(&zs, rows.size()), '\0');
            zs.next_in = reinterpret_cast<Bytef*>(rows.data());
            zs.avail_in = static_cast<uInt>(rows.size());
            zs.next_out = reinterpret_cast<Bytef*>(packed.data());
            zs.avail_out = static_cast<uInt>(packed.size());
            deflate(&zs, Z_FINISH);
            // Cut the buffer to the bytes really written, or the zero padding would be sent after
            // the gzip data.
            packed.resize(zs.total_out);
            deflateEnd(&zs);
            res.set_header("Content-Encoding", "gzip");
            res.set_content(packed, "application/octet-stream");
        });
        // Answers after about 5 seconds (500 sleeps of 10 ms), or soon after the test sets
        // release.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // The client's port tells connections apart: two requests with the same port came over the
        // same one.
        server.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        // Binding happens here and not in the thread, because Url needs the port as soon as SetUp
        // returns.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        // Bound and listening already: early connections wait in the backlog.
    }
    // The order matters. Setting release first frees a handler still sleeping in /slow, and
    // WaitAll lets the workers finish while the server is still there. Stopping the server makes
    // listen_after_bind return, so the join can end. Callbacks left in the queue are dealt with
    // before the engine goes.
    void TearDown() override {
        release = true;
        HttpClient::Global().WaitAll();
        server.stop();
        // If SetUp failed before making the thread there is nothing to join, and joining such a
        // thread throws.
        if (listener.joinable()) listener.join();
        MainThreadQueue::Global().Drain();
        EngineTest::TearDown();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    std::thread listener;
    // Atomic because the test thread sets it while a server thread reads it.
    std::atomic<bool> release{false};
    int port = 0;
};

TEST_F(HttpClientTest, AnswersCarryStatusBodyAndError) {
    struct Case {
        std::string url;
        bool ok;
        long status;
        std::string body;
        // A piece the error must contain; empty means there must be no error. "onnect" leaves out
        // the first letter so that either case matches.
        std::string errorPart;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/";
    for (auto& c : std::vector<Case>{{Url("/levels.csv"), true, 200, "Id,MapName\n1,map demo\n", ""},
                                     {Url("/moved"), true, 200, "Id,MapName\n1,map demo\n", ""},
                                     {Url("/missing"), false, 404, "no such sheet", "HTTP 404"},
                                     {refused, false, 0, "", "onnect"},
                                     {"file:///etc/hostname", false, 0, "", "not supported"},
                                     {"", false, 0, "", "no address"}}) {
        SCOPED_TRACE(c.url);
        HttpResponse r = HttpClient::Global().GetBlocking(c.url, 5);
        EXPECT_EQ(r.ok, c.ok);
        // Status 0 stands for no HTTP answer at all, while a 404 keeps both its status and its
        // body.
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        if (c.errorPart.empty())
            EXPECT_EQ(r.error, "");
        else
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST_F(HttpClientTest, ABodyIsCappedAfterDecompression) {
    // The packed body is far below 1 MB on the wire, so only a count of the unpacked bytes can
    // refuse it.
    HttpResponse capped = HttpClient::Global().GetBlocking(Url("/packed"), 5, size_t{1} << 20);
    EXPECT_FALSE(capped.ok);
    EXPECT_EQ(capped.body, "");
    EXPECT_NE(capped.error.find("larger than 1 MB"), std::string::npos) << capped.error;
    // A stated length past the cap is refused as well.
    HttpResponse stated = HttpClient::Global().GetBlocking(Url("/levels.csv"), 5, 10);
    EXPECT_FALSE(stated.ok);
    // The sheet is 22 bytes, over the cap of 10. The message gives the limit in bytes here and in
    // MB above.
    EXPECT_NE(stated.error.find("larger than 10 bytes"), std::string::npos) << stated.error;
    // With no cap given, the default leaves room for the full 8 MB.
    HttpResponse whole = HttpClient::Global().GetBlocking(Url("/packed"), 5);
    EXPECT_TRUE(whole.ok) << whole.error;
    EXPECT_GE(whole.body.size(), size_t{8} << 20);
}

TEST_F(HttpClientTest, APostSendsItsBodyAndItsAnswerIsCappedLikeAGet) {
    HttpRequest post;
    post.url = Url("/echo");
    post.method = "POST";
    post.body = R"([{"name":"a"}])";
    HttpResponse echoed = HttpClient::Global().SendBlocking(post);
    EXPECT_TRUE(echoed.ok) << echoed.error;
    // The request never set a content type, so application/json is what a POST gets by default.
    EXPECT_EQ(echoed.body, R"(application/json|[{"name":"a"}])");
    post.maxBodyBytes = 8;
    // The answer is 31 bytes: 16 of content type, the bar and 14 of body.
    HttpResponse capped = HttpClient::Global().SendBlocking(post);
    EXPECT_FALSE(capped.ok);
    EXPECT_NE(capped.error.find("larger than 8 bytes"), std::string::npos) << capped.error;
    post.method = "DELETE";
    EXPECT_NE(HttpClient::Global().SendBlocking(post).error.find("not supported"), std::string::npos);
}

TEST_F(HttpClientTest, ASessionKeepsItsConnectionButNothingElseOfTheLastRequest) {
    // The server ends a connection after three requests; the session makes a new one by itself.
    server.set_keep_alive_max_count(3);
    HttpSession session;
    HttpRequest get;
    get.url = Url("/port");
    std::vector<std::string> ports;  // the client's end of each request's connection
    for (int i = 0; i < 6; ++i) {
        HttpResponse r = HttpClient::Global().SendBlocking(get, session);
        // Checked for each request, so the change of connection after the third must not cost a
        // failed one.
        ASSERT_TRUE(r.ok) << i << ": " << r.error;
        ports.push_back(r.body);
    }
    // Requests 0 to 2 share one connection and 3 to 5 the next, as the limit of three demands.
    EXPECT_EQ(ports, (std::vector<std::string>{ports[0], ports[0], ports[0], ports[3], ports[3], ports[3]}));
    EXPECT_NE(ports[0], ports[3]);
    // A capped POST, then one without the cap, then a GET: each goes as it was asked.
    HttpRequest post;
    post.url = Url("/echo");
    post.method = "POST";
    post.body = "[1]";
    post.maxBodyBytes = 8;
    // The answer is 20 bytes, so the cap of 8 refuses it. The next request uses the same session
    // and must not inherit that cap.
    EXPECT_NE(HttpClient::Global().SendBlocking(post, session).error.find("larger than 8 bytes"), std::string::npos);
    post.maxBodyBytes = HttpRequest::kDefaultMaxBodyBytes;
    HttpResponse echoed = HttpClient::Global().SendBlocking(post, session);
    EXPECT_EQ(echoed.body, "application/json|[1]") << echoed.error;
    HttpResponse got = HttpClient::Global().SendBlocking(get, session);
    EXPECT_TRUE(got.ok) << got.error;  // as a POST it would find no handler
}

TEST_F(HttpClientTest, ASlowServerTimesOut) {
    const auto start = std::chrono::steady_clock::now();
    HttpResponse r = HttpClient::Global().GetBlocking(Url("/slow"), 0.3f);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("imed out"), std::string::npos) << r.error;
    // The handler would hold the answer for about 5 seconds, so ending within 2 shows that the
    // client gave up by itself.
    EXPECT_LT(took, 2s);
}

TEST_F(HttpClientTest, DoneRunsOnTheMainThreadWhenTheFrameDrainsTheQueue) {
    const auto mainThread = std::this_thread::get_id();
    std::optional<HttpResponse> answer;
    std::thread::id answeredOn;
    int calls = 0;
    // The callback writes to locals by reference, so it has to run before this test returns.
    HttpClient::Global().Get(Url("/levels.csv"), [&](const HttpResponse& r) {
        answer = r;
        answeredOn = std::this_thread::get_id();
        ++calls;
    });
    HttpClient::Global().WaitAll();  // the worker has answered; the answer waits in the queue
    EXPECT_FALSE(answer);
    EXPECT_EQ(MainThreadQueue::Global().Pending(), 1u);
    engine->Step();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->body, "Id,MapName\n1,map demo\n");
    EXPECT_EQ(answeredOn, mainThread);
    // Further frames show that the answer left the queue when it was delivered.
    engine->RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, FailuresAreAnsweredThroughTheQueueToo) {
    std::vector<HttpResponse> answers;
    HttpClient::Global().Get(Url("/missing"), [&](const HttpResponse& r) { answers.push_back(r); });
    HttpClient::Global().Get(
        Url("/slow"), [&](const HttpResponse& r) { answers.push_back(r); }, 0.2f);
    // Waits at most about 3 seconds. The step is part of the wait, since callbacks run only when a
    // frame drains the queue. The two answers may come in either order, so only their number and
    // failure are checked.
    for (int i = 0; i < 300 && answers.size() < 2; ++i) {
        std::this_thread::sleep_for(10ms);
        engine->Step();
    }
    ASSERT_EQ(answers.size(), 2u);
    for (auto& r : answers) EXPECT_FALSE(r.ok);
    EXPECT_EQ(HttpClient::Global().Running(), 0);
}

}  // namespace
}  // namespace wf
