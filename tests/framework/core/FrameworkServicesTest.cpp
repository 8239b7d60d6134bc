/*
 * Exercises three small services on a test engine: a queue that carries actions from any thread to
 * the main one, a registry of named objects that outlive scene loads, and a text log. Frames are
 * run by hand, so a test can look at the state between queuing something and its taking effect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/core/DebugLogService.h"
#include "framework/core/DoOnMainThread.h"
#include "framework/core/GlobalData.h"

namespace wf {
namespace {

using FrameworkServicesTest = test::EngineTest;

TEST_F(FrameworkServicesTest, ActionsQueuedFromOtherThreadsRunOnTheMainThreadNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    // Atomic because the actions would touch these from several threads at once if the hand-over
    // to the main thread broke, and the test must still count correctly then.
    std::atomic<int> ran{0};
    std::atomic<int> offMain{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                DoOnMainThread::QueueOnMainThread([&] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    ++ran;
                });
        });
    // Joining first means that all 4 × 50 = 200 actions are queued before the frame runs. The zero
    // below then shows that queuing ran nothing, and the 200 that one frame empties the queue.
    for (auto& t : workers) t.join();
    EXPECT_EQ(ran.load(), 0);
    engine->RunFrames(1);
    EXPECT_EQ(ran.load(), 200);
    EXPECT_EQ(offMain.load(), 0);
}

// The drain has to look at the queue again after each action, not just work through the entries it
// began with, and an action must be able to queue another without blocking.
TEST_F(FrameworkServicesTest, ActionQueuedWhileDrainingRunsInTheSameFrame) {
    std::vector<int> order;
    DoOnMainThread::QueueOnMainThread([&] {
        order.push_back(1);
        DoOnMainThread::QueueOnMainThread([&] { order.push_back(2); });
    });
    engine->RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(FrameworkServicesTest, RegistryKeepsTheFirstObjectOfANameAcrossReloads) {
    engine->scenes().RegisterScene(
        "Menu", [](Scene&) { GameObject::Create("Canvas Root")->AddComponent<GlobalData>(); });
    GameObject* first = nullptr;
    for (int load = 0; load < 2; ++load) {
        // Each load builds another "Canvas Root". The one from the first load survives, so the
        // second load brings a duplicate name that has to give way.
        auto op = engine->scenes().LoadSceneAsync("Menu");
        while (!op->isDone) engine->RunFrames(1);
        // A further frame gives a duplicate time to go before objects are counted.
        engine->RunFrames(1);
        if (!first) first = GlobalData::Get("Canvas Root");
    }
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->dontDestroyOnLoad);
    EXPECT_EQ(GlobalData::Get("Canvas Root"), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<GlobalData>().size(), 1u);

    // Once the kept object is gone its name is free again.
    DestroyImmediate(first);
    // The registry must not hand out the destroyed object or turn the newcomer away as a
    // duplicate.
    auto* next = GameObject::Create("Canvas Root");
    next->AddComponent<GlobalData>();
    EXPECT_EQ(GlobalData::Get("Canvas Root"), next);
}

TEST_F(FrameworkServicesTest, DebugLogShowsNewestFirstWithColouredWarningsAndErrors) {
    DebugLogService::Log("lost");  // no service yet: nothing is created
    EXPECT_FALSE(DebugLogService::IsInstanceValid());

    auto* log = DebugLogService::Instance();
    DebugLogService::Log("silent");  // no text field yet
    EXPECT_EQ(log->Content(), "");

    // Starts as a value the log never sends, so the empty string below proves that setting the
    // callback pushes the current content at once.
    std::string shown = "unset";
    log->SetContentText([&](const std::string& text) { shown = text; });
    EXPECT_EQ(shown, "");
    DebugLogService::Log("one");
    DebugLogService::LogWarning("two");
    DebugLogService::LogError("three");
    // Each entry goes in front of the older ones and ends with its own line break, the oldest
    // included; plain messages carry no colour tag.
    EXPECT_EQ(shown, "<color=red>three</color>\n<color=yellow>two</color>\none\n");
    EXPECT_EQ(log->Content(), shown);
}

}  // namespace
}  // namespace wf
