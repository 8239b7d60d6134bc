/*
 * Runs an EventCollector against a local HTTP server and checks when events leave, in what order
 * and how many are lost. Events go from LogEvent through the delivery to the local log and the
 * collector, which posts them as JSON arrays to /collect. The handler runs on the server's
 * threads, so the names it stores are guarded by a mutex and its counters are atomic. Consent
 * decides whether the collector holds, sends or discards events, while the local log gets them in
 * each case.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "../ServicesFixture.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/EventCollector.h"
#include "framework/storage/PlayerPrefsHelper.h"

namespace wf {
namespace {
using namespace std::chrono_literals;

class EventCollectorTest : public test::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The handler is in place before Start, so the listening thread never sees the server
        // without it.
        local.server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            ++posts;
            if (failing) {
                res.status = 503;
                return;
            }
            // With exceptions turned off, a body that does not parse gives a discarded value,
            // which is no array and ends in the 400 below.
            auto batch = nlohmann::json::parse(req.body, nullptr, false);
            std::lock_guard lock(mutex);
            if (!batch.is_array()) {
                res.status = 400;
                return;
            }
            ++batches;
            for (auto& e : batch) received.push_back(e["name"]);
        });
        local.Start();
    }
    void TearDown() override {
        ServicesFixture::TearDown();  // stops the collector before the server goes
        local.Stop();
    }
    // A collector with a short back-off, posting to the local server, behind the local log.
    EventCollector* Collector(size_t bound = EventCollector::kDefaultQueueBound) {
        auto c = std::make_unique<EventCollector>(local.Url("/collect"), bound, 0.05f);
        // The delivery takes ownership, so this pointer is good only until the delivery is
        // replaced.
        EventCollector* raw = c.get();
        UseLog(std::move(c));
        return raw;
    }
    void Raise(int n, const std::string& prefix = "e") {
        for (int i = 0; i < n; ++i) AnalyticService::Instance()->LogEvent(prefix + std::to_string(i), nullptr, ANALYTIC_MODULE::FIREBASE);
        // After the flush the collector has been handed these events, so its queue and drop counts
        // can be checked.
        EventDelivery::Global().Flush();
    }
    size_t Received() {
        std::lock_guard lock(mutex);
        return received.size();
    }
    // Polls for about five seconds of real time and runs no engine frames. The last call to done
    // lets a success during the final sleep count.
    bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(10ms);
        return done();
    }

    test::LocalServer local;
    std::mutex mutex;
    std::vector<std::string> received;
    // Posts counts refused requests too; batches counts only the arrays that were accepted.
    std::atomic<int> posts{0}, batches{0};
    std::atomic<bool> failing{false};
};

TEST_F(EventCollectorTest, EventsWaitForThePlayersSwitchThenGoInBatches) {
    EventCollector* c = Collector();
    // Two full batches and a rest of 50, hence the three batches expected below.
    const size_t n = 2 * EventCollector::kBatchSize + 50;
    Raise(static_cast<int>(n));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(posts, 0);  // the switch is not read yet: held, not dropped
    EXPECT_EQ(c->Queued(), n);
    AnalyticService::Instance()->ReadAnalyticsSwitch();  // on by default
    ASSERT_TRUE(WaitFor([&] { return Received() == n; }));
    // The handler raises this count under the lock before it stores the names, so it is final once
    // all names are in.
    EXPECT_EQ(batches, 3);
    std::lock_guard lock(mutex);
    EXPECT_EQ(received.front(), "e0");
    EXPECT_EQ(received.back(), "e" + std::to_string(n - 1));
    EXPECT_EQ(Names("Firebase").size(), n);
}

TEST_F(EventCollectorTest, SwitchedOffNothingLeavesButTheLocalLogIsWritten) {
    EventCollector* c = Collector();
    AnalyticService::SetAnalyticsEnabled(false);
    Raise(5);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(posts, 0);
    // With the switch off the events are discarded and not held, so switching on later does not
    // send them.
    EXPECT_EQ(c->Queued(), 0u);
    // The settings popup only stores the switch; the next frame's events find it changed.
    PlayerPrefsHelper::SetInt(AnalyticService::GameConfig_EnableAnalytics, 1);
    engine->Step();
    Raise(3, "on");
    ASSERT_TRUE(WaitFor([&] { return Received() == 3; }));
    PlayerPrefsHelper::SetInt(AnalyticService::GameConfig_EnableAnalytics, 0);
    engine->Step();
    Raise(4, "off");
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Received(), 3u);
    // 5 + 3 + 4: the log has the events of all three phases, though only the middle three were
    // sent.
    EXPECT_EQ(Names("Firebase").size(), 12u);
}

TEST_F(EventCollectorTest, AFailingCollectorIsRetriedAndLosesOnlyWhatPassesTheBound) {
    failing = true;
    // A bound of 10 against 25 events leaves e15 to e24 and drops the 15 oldest.
    EventCollector* c = Collector(10);
    c->SetConsent(EventCollector::Consent::Allowed);
    Raise(25);
    // Three posts, all answered with 503, prove that the events stay queued after a failure.
    ASSERT_TRUE(WaitFor([&] { return posts >= 3; }));  // retried, with growing pauses
    EXPECT_EQ(c->Dropped(), 15u);
    EXPECT_EQ(Received(), 0u);
    failing = false;
    ASSERT_TRUE(WaitFor([&] { return Received() == 10; }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(received.front(), "e15");  // the oldest went first
    EXPECT_EQ(Names("Firebase").size(), 25u);  // the local log has them all
}

}  // namespace
}  // namespace wf
