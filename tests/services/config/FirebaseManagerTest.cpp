/*
 * Drives the remote configuration manager against a local HTTP server whose routes each answer in
 * one way: good, late, not JSON, too large or redirected. A test makes a manager for a route or
 * for no address, calls Init, runs frames where an answer is awaited, then parses a FirebaseConfig
 * and compares values. The text stored under CONFIG_FIREBASE_LOCAL links one manager to the next,
 * so several tests write it before making theirs.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "../ServicesFixture.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "services/config/FirebaseConfig.h"
#include "services/config/FirebaseManager.h"
#include "services/config/HttpConfigSource.h"

namespace wf {
namespace {
using namespace std::chrono_literals;

class FirebaseManagerTest : public test::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        auto& s = local.server;
        s.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"AB_inter_start_level": 8, "AB_inter_capping": 45})", "application/json");
        });
        // Holds the answer until release is set, but for at most 300 waits of 10 ms, about 3 s, so
        // the handler ends even if release stays false.
        s.Get("/late", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(10ms);
            res.set_content(R"({"IsReviewing": true})", "application/json");
        });
        s.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>captive portal</html>", "text/html");
        });
        // 50u << 20 is 52,428,800 bytes of blanks. Blanks are no JSON object either, so the test
        // looks for "larger than" in the log to know that the size was what stopped it.
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(50u << 20, ' '), "application/json");
        });
        s.Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        local.Start();
    }
    void TearDown() override {
        // The order matters: release lets a waiting /late handler finish, WaitAll then sees out
        // the requests under way, and only after that is the server stopped. Without the release,
        // WaitAll could sit through the handler's full wait.
        release = true;
        HttpClient::Global().WaitAll();
        local.Stop();
        ServicesFixture::TearDown();
    }
    std::unique_ptr<FirebaseManager> Manager(const std::string& url) {
        return std::make_unique<FirebaseManager>(std::make_unique<HttpConfigSource>(url));
    }
    // Runs Init and waits for the fetch to answer, one way or the other.
    void InitAndWait(FirebaseManager& m) {
        bool answered = false;
        m.onRemoteConfigFetchComplete = [&](bool) { answered = true; };
        m.Init();
        ASSERT_TRUE(StepUntil([&] { return answered; }, 10));
    }

    test::LocalServer local;
    std::atomic<bool> release{false};
};

TEST_F(FirebaseManagerTest, AFetchedConfigurationIsParsedStoredAndUsedOnTheNextStartWithoutNetwork) {
    {
        auto m = Manager(local.Url("/config"));
        InitAndWait(*m);
        EXPECT_TRUE(m->IsRemoteConfigFetchComplete());
        // The text is the parsed object written out again: member order is kept, and the blanks
        // after colons and commas are gone.
        EXPECT_EQ(m->GetRemoteConfigJson(), R"({"AB_inter_start_level":8,"AB_inter_capping":45})");
        FirebaseConfig c = m->ParseConfig<FirebaseConfig>();
        EXPECT_EQ(c.AB_inter_start_level, 8);
        EXPECT_FLOAT_EQ(c.AB_inter_capping, 45);
        EXPECT_EQ(c.AdsInterval, 30);
        EXPECT_EQ(c.MAXAdsNetwork.RewardIdAndroid, "house_rewarded");
    }
    // Next start, no address: the stored text stands and start-up need not wait.
    auto offline = Manager("");
    offline->Init();
    EXPECT_FALSE(offline->IsReachable());
    EXPECT_FALSE(offline->IsRemoteConfigFetchComplete());
    // The 8 can only come from the store, since the default is 5.
    EXPECT_EQ(offline->ParseConfig<FirebaseConfig>().AB_inter_start_level, 8);
}

TEST_F(FirebaseManagerTest, AFirstRunWithoutNetworkUsesThePackagedText) {
    auto m = Manager("");
    m->Init();
    EXPECT_NE(m->GetDefaultConfig().find("house_rewarded"), std::string::npos);
    EXPECT_EQ(m->ParseConfig<FirebaseConfig>().MAXAdsNetwork.MRECIdAndroid, "house_mrec");
    // Falling back to the packaged text must not write it to the store, where it would pass for a
    // fetched configuration.
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(FirebaseManager::CONFIG_FIREBASE_LOCAL));
}

TEST_F(FirebaseManagerTest, FailedFetchesKeepTheLastGoodConfiguration) {
    const std::string good = R"({"AB_inter_capping": 33})";
    struct Case {
        std::string url, why;
    };
    // Each why is a piece of the log text that tells this failure from the others; "onnect" leaves
    // out the first letter so that a capital or a small one matches.
    for (const Case& c : std::vector<Case>{{local.Url("/garbage"), "not a JSON object"},
                                           {local.Url("/huge"), "larger than"},
                                           {local.Url("/elsewhere"), "file"},
                                           {"http://127.0.0.1:1/", "onnect"}}) {  // nothing listens there
        SCOPED_TRACE(c.url);
        PlayerPrefsHelper::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, good);
        lines.clear();
        auto m = Manager(c.url);
        InitAndWait(*m);
        EXPECT_FALSE(m->IsRemoteConfigFetchComplete());
        EXPECT_TRUE(Logged("[RemoteConfig] Fetch encountered an error."));
        EXPECT_TRUE(Logged(c.why));
        EXPECT_EQ(PlayerPrefsHelper::GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL), good);
        // 33 is the stored value; 20, the default, would mean the good text was lost.
        EXPECT_FLOAT_EQ(m->ParseConfig<FirebaseConfig>().AB_inter_capping, 33);
    }
}

TEST_F(FirebaseManagerTest, ALateAnswerUpdatesTheStoredTextButNotTheRecordAlreadyParsed) {
    auto m = Manager(local.Url("/late"));
    m->Init();
    EXPECT_TRUE(m->IsReachable());
    // Start-up gives up waiting and parses what it has: the packaged text.
    RunSeconds(0.5f);
    EXPECT_FALSE(m->IsRemoteConfigFetchComplete());
    // The record is held by value, so the answer let through below can change the store but not
    // this copy.
    const FirebaseConfig atStart = m->ParseConfig<FirebaseConfig>();
    EXPECT_FALSE(atStart.IsReviewing);
    release = true;
    ASSERT_TRUE(StepUntil([&] { return m->IsRemoteConfigFetchComplete(); }));
    EXPECT_EQ(PlayerPrefsHelper::GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL), R"({"IsReviewing":true})");
    EXPECT_FALSE(atStart.IsReviewing);
}

// A manager gone before its fetch answers (the game closing mid-fetch) is not called back.
TEST_F(FirebaseManagerTest, AnAnswerThatComesAfterTheManagerIsGoneIsDropped) {
    bool called = false;
    {
        auto m = Manager(local.Url("/late"));
        m->onRemoteConfigFetchComplete = [&](bool) { called = true; };
        m->Init();
    }
    release = true;
    // The answer has to come in before the check means anything: WaitAll lets the request finish,
    // and the frames after it give a queued callback its chance to run.
    HttpClient::Global().WaitAll();
    RunSeconds(0.2f);
    EXPECT_FALSE(called);
}

TEST_F(FirebaseManagerTest, ParseConfigKeepsDefaultsForWhatIsMissingWrongOrUnreadable) {
    struct Case {
        std::string text;
        int interStart;
        float capping;
        bool reviewing;
        std::string logPart;
    };
    // Defaults are 5, 20 and false. A member of the wrong type costs only that member: the text
    // "9" leaves 5 and the number 1 leaves false, while 12.5 beside them is taken. Text that is no
    // JSON, or no object, costs everything, so IsReviewing stays false although its true stands
    // before the unquoted word.
    for (const Case& c : std::vector<Case>{
             {"", 5, 20, false, ""},
             {R"({"AB_inter_start_level": 7, "Unknown": {"x": 1}})", 7, 20, false, ""},
             {R"({"AB_inter_start_level": "9", "AB_inter_capping": 12.5, "IsReviewing": 1})", 5, 12.5f, false,
              "config.AB_inter_start_level is not a whole number"},
             {R"({"IsReviewing": true, "AB_inter_capping": unquoted})", 5, 20, false, "ParseConfig: error"},
             {"[1, 2]", 5, 20, false, "ParseConfig: error"},
         }) {
        SCOPED_TRACE(c.text);
        lines.clear();
        PlayerPrefsHelper::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, c.text);
        auto m = Manager("");
        m->Init();
        const FirebaseConfig r = m->ParseConfig<FirebaseConfig>();
        EXPECT_EQ(r.AB_inter_start_level, c.interStart);
        EXPECT_FLOAT_EQ(r.AB_inter_capping, c.capping);
        EXPECT_EQ(r.IsReviewing, c.reviewing);
        if (!c.logPart.empty()) {
            EXPECT_TRUE(Logged(c.logPart));
        }
    }
}

TEST_F(FirebaseManagerTest, AnUpdateVersionMemberReplacesTheDefaultListsWhole) {
    PlayerPrefsHelper::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL,
                                 R"({"UpdateVersion": {"ForceUpdate": {"configs": [{"version": "2.0", "value": true}]}}})");
    auto m = Manager("");
    m->Init();
    FirebaseConfig r = m->ParseConfig<FirebaseConfig>();
    ASSERT_EQ(r.UpdateVersion.ForceUpdate.configs.size(), 1u);
    EXPECT_EQ(r.UpdateVersion.ForceUpdate.configs[0].version, "2.0");  // replaced, not added to
    EXPECT_EQ(r.UpdateVersion.NotifyUpdate.configs.size(), 3u);       // a fresh record's default
    // Absent from the text too, so this default must survive an UpdateVersion that is only partly
    // given.
    EXPECT_EQ(r.UpdateVersion.iOSUrl, "https://example.com/whiskerfall");
}

}  // namespace
}  // namespace wf
