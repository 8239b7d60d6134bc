/*
 * Drives coroutines through the engine's own frame loop and checks when each kind of wait resumes,
 * and when a routine and what it holds go away. Runner's routines write to a log as they pass each
 * wait, so a test steps the engine and reads from the log how far they have got. Routines are
 * started on a component of a new game object, because destroying or deactivating that object ends
 * them. Tests that set the time scale to zero set it back to 1 before they go on.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "../../support/EngineTest.h"

namespace wf {
namespace {

struct Runner : Component {
    std::vector<std::string> log;
    Routine Child() {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child done");
    }
    Routine Waits() {
        co_await Seconds{1.0f};
        log.push_back("game 1s");
        co_await Child();
        log.push_back("after child");
        co_await RealSeconds{0.5f};
        log.push_back("real 0.5s");
        co_await EndOfFrame{};
        log.push_back("end of frame");
    }
};

using Routines = test::EngineTest;

TEST_F(Routines, WaitInGameAndRealTimeAndNest) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Waits());
    RunSeconds(0.9f);
    EXPECT_TRUE(r->log.empty());
    while (r->log.empty()) engine->Step();
    EXPECT_NEAR(Time::time(), 1.0f, 0.02f);
    // Awaiting Child runs it up to its own NextFrame within the same step, so both entries are
    // there when the loop above stops.
    EXPECT_EQ(r->log, (std::vector<std::string>{"game 1s", "child"})) << "a nested routine runs at once";
    engine->Step();
    // One step finishes the child and carries on its waiting parent, so "child done" is already
    // followed by "after child".
    EXPECT_EQ(r->log.back(), "after child");
    Time::SetTimeScale(0);  // real time still runs
    RunSeconds(0.6f);
    EXPECT_EQ(r->log.back(), "end of frame");
    Time::SetTimeScale(1);
}

TEST_F(Routines, GameTimeStopsAtTimeScaleZero) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Time::SetTimeScale(0);
    r->StartCoroutine(r->Waits());
    RunSeconds(3);
    EXPECT_TRUE(r->log.empty());
    Time::SetTimeScale(1);
    RunSeconds(1.1f);
    EXPECT_FALSE(r->log.empty());
}

TEST_F(Routines, StopWithTheirObject) {
    for (bool destroy : {true, false}) {
        GameObject* go = GameObject::Create("R");
        auto* r = go->AddComponent<Runner>();
        r->StartCoroutine(r->Waits());
        if (destroy)
            Destroy(go);
        else
            go->SetActive(false);
        engine->Step();
        EXPECT_EQ(engine->routines().Count(), 0u) << (destroy ? "destroyed" : "deactivated");
        if (!destroy) {
            go->SetActive(true);
            RunSeconds(2);
            EXPECT_TRUE(r->log.empty()) << "a deactivated routine does not come back";
        }
    }
}

TEST_F(Routines, UntilAndStopOne) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    bool flag = false;
    int resumed = 0;
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda is a
    // named local that outlasts both routines.
    auto wait = [&]() -> Routine {
        co_await Until{[&] { return flag; }};
        ++resumed;
    };
    r->StartCoroutine(wait());
    RoutineId second = r->StartCoroutine(wait());
    engine->Step();
    // Both routines are still waiting here. Stopping one before the flag turns true leaves a
    // single resume to count.
    r->StopCoroutine(second);
    flag = true;
    engine->Step();
    EXPECT_EQ(resumed, 1);
}

TEST_F(Routines, EndOfFrameWaitsResumeInEveryFrameThatHasOne) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    std::vector<int64_t> frames;
    auto ends = [&](int count) -> Routine {
        for (int i = 0; i < count; ++i) {
            co_await EndOfFrame{};
            frames.push_back(Time::frameCount());
        }
        // After the third end of frame this resumes in the next frame, whose own end is still
        // ahead, hence first + 3 and not first + 4.
        co_await NextFrame{};
        co_await EndOfFrame{};  // a wait begun in the frame pass
        frames.push_back(Time::frameCount());
    };
    r->StartCoroutine(ends(3));
    engine->RunFrames(6);
    const int64_t first = frames.empty() ? 0 : frames[0];
    EXPECT_EQ(frames, (std::vector<int64_t>{first, first + 1, first + 2, first + 3}));
}

// A routine's frame (and what it holds) goes once the routine has finished or been stopped.
TEST_F(Routines, FinishedAndStoppedRoutinesLetGoOfTheirFrames) {
    struct Held {
        bool* gone;
        explicit Held(bool* g) : gone(g) {}
        // Moving empties the source, so the temporaries passed on the way into the coroutine's
        // frame do not set the flag when they die.
        Held(Held&& o) noexcept : gone(std::exchange(o.gone, nullptr)) {}
        ~Held() {
            if (gone) *gone = true;
        }
    };
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    bool finishedGone = false, stoppedGone = false;
    auto hold = [](Held held, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        (void)held;
    };
    r->StartCoroutine(hold(Held(&finishedGone), 1));
    RoutineId stopped = r->StartCoroutine(hold(Held(&stoppedGone), 100));
    engine->Step();
    engine->Step();
    EXPECT_TRUE(finishedGone);
    EXPECT_FALSE(stoppedGone);
    r->StopCoroutine(stopped);
    engine->Step();
    EXPECT_TRUE(stoppedGone);
}

}  // namespace
}  // namespace wf
