#pragma once
// A headless engine with its own data folder and preference store, an event log in that folder,
// and a local HTTP server on a free loopback port.

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/EngineTest.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PreferenceStore.h"
#include "services/analytics/EventDelivery.h"
#include "services/analytics/EventLogFile.h"

namespace wf::test {

// A server on 127.0.0.1 that the test fills with handlers before Start.
class LocalServer {
  public:
    ~LocalServer() { Stop(); }
    httplib::Server server;
    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        // A stop before the loop runs would be missed and the join would wait for good.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        server.stop();
        if (listener.joinable()) listener.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int port = 0;
    std::thread listener;
};

class ServicesFixture : public EngineTest {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("wf-services-") + info->test_suite_name() + "-" + info->name() + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Paths::SetDataDir(dir);
        PreferenceStore::Global().Close();
        PreferenceStore::Global().Open(dir / "prefs.db");
        UseLog();
        EngineTest::SetUp();
    }
    void TearDown() override {
        HttpClient::Global().WaitAll();
        MainThreadQueue::Global().Drain();
        EngineTest::TearDown();
        EventDelivery::ReplaceGlobal(nullptr);
        PreferenceStore::Global().Close();
        std::filesystem::remove_all(dir);
    }
    // The delivery writes only the local log (and the collector, when given).
    void UseLog(std::unique_ptr<EventCollector> collector = nullptr) {
        std::vector<std::unique_ptr<EventSink>> sinks;
        sinks.push_back(std::make_unique<EventLogFile>(LogFile()));
        EventCollector* c = collector.get();
        if (collector) sinks.push_back(std::move(collector));
        EventDelivery::ReplaceGlobal(std::make_unique<EventDelivery>(std::move(sinks), c));
    }
    std::filesystem::path LogFile() const { return dir / EventLogFile::kFileName; }
    // Every line of the local log, read after the delivery has written what was raised.
    std::vector<nlohmann::json> LogLines() {
        EventDelivery::Global().Flush();
        std::vector<nlohmann::json> out;
        std::ifstream in(LogFile());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The names the log holds for one target, in order.
    std::vector<std::string> Names(const std::string& target) {
        std::vector<std::string> names;
        for (auto& e : LogLines())
            if (e["target"] == target) names.push_back(e["name"]);
        return names;
    }
    // Steps frames (draining answers) until done() or the real-time limit.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine->Step();
        }
        return true;
    }

    std::filesystem::path dir;
};

}  // namespace wf::test
