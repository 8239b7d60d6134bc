/*
 * Tests three singleton bases through small services defined here. Reading the first two finds a
 * placed component or creates an object that survives scene loads; the third only finds. The tests
 * follow an instance through its life: first read, duplicates arriving with a scene, destruction
 * and reading again. The recorded instance is static and shared by the whole program, so it has to
 * follow the engine as each test starts and stops one.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/core/FrameworkSingletonMono.h"
#include "framework/core/SingletonMono.h"
#include "framework/core/SingletonMonoDontDestroy.h"

namespace wf {
namespace {

// Coins are the state that must survive when a duplicate turns up, and awakes counts runs of
// OnAwake, which shows whether a duplicate got as far as its own set-up.
class CounterService : public SingletonMono<CounterService> {
  public:
    // Also ends up in the name of an object created on demand, as "[@CounterService]".
    static constexpr const char* kTypeName = "CounterService";
    int coins = 0;
    int awakes = 0;

  protected:
    void OnAwake() override { ++awakes; }
};

class LazyService : public SingletonMonoDontDestroy<LazyService> {
  public:
    static constexpr const char* kTypeName = "LazyService";
};

// Has no creating read: until a component is placed in a scene, Instance() gives null.
class FindOnlyService : public FrameworkSingletonMono<FindOnlyService> {
  public:
    static constexpr const char* kTypeName = "FindOnlyService";
};

class SingletonMonoTest : public test::EngineTest {
  protected:
    // Loads a scene whose builder places one more CounterService, as a scene file would.
    void LoadSceneWithCounter(const std::string& name) {
        engine->scenes().RegisterScene(
            name, [](Scene&) { GameObject::Create("Scene copy")->AddComponent<CounterService>(); });
        auto op = engine->scenes().LoadSceneAsync(name);
        // Bounded to five frames, so a load that never completes fails the check below and doesn't
        // hang the run.
        for (int i = 0; i < 5 && !op->isDone; ++i) engine->RunFrames(1);
        ASSERT_TRUE(op->isDone);
        // One more frame lets a duplicate that came with the scene be destroyed before the caller
        // counts.
        engine->RunFrames(1);
    }
};

TEST_F(SingletonMonoTest, ReadingWithNoComponentCreatesOneNamedObjectAndKeepsIt) {
    EXPECT_FALSE(CounterService::IsInstanceValid());
    CounterService* first = CounterService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "[@CounterService]");
    EXPECT_EQ(CounterService::Instance(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<CounterService>().size(), 1u);
    EXPECT_TRUE(CounterService::IsInstanceValid());
    EXPECT_TRUE(first->gameObject().dontDestroyOnLoad);
    // Reset renames the object to the plain type name, without the brackets.
    first->Reset();
    EXPECT_EQ(first->gameObject().name(), "CounterService");
}

TEST_F(SingletonMonoTest, FindsAnExistingComponentBeforeCreating) {
    auto* placed = GameObject::Create("Placed")->AddComponent<CounterService>();
    EXPECT_EQ(CounterService::Instance(), placed);
    // No object with the bracketed name means that the read found the placed component and created
    // nothing.
    EXPECT_EQ(GameObject::Find("[@CounterService]"), nullptr);
}

TEST_F(SingletonMonoTest, DuplicateInNewlyLoadedSceneIsDestroyedAndFirstKeepsItsState) {
    CounterService* first = CounterService::Instance();
    first->coins = 42;
    LoadSceneWithCounter("Level");
    // A second load brings another duplicate, so the first instance has to win each time, not just
    // once.
    LoadSceneWithCounter("Level again");

    auto all = GameObject::FindObjectsOfType<CounterService>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(CounterService::Instance(), first);
    EXPECT_EQ(first->coins, 42);
    EXPECT_EQ(first->awakes, 1);  // duplicates never ran the service's own set-up
    EXPECT_EQ(GameObject::Find("Scene copy"), nullptr);
}

TEST_F(SingletonMonoTest, ChildInstanceIsNotMovedButStillRecorded) {
    auto* parent = GameObject::Create("Services");
    auto* child = GameObject::Create("Counter", &parent->transform());
    auto* service = child->AddComponent<CounterService>();
    EXPECT_EQ(CounterService::Instance(), service);
    // The mark for surviving scene loads is left off a child, so recording an instance doesn't by
    // itself mean that it outlives the scene.
    EXPECT_FALSE(child->dontDestroyOnLoad);
}

TEST_F(SingletonMonoTest, DestroyedInstanceReadsAsAbsentAndIsRecreated) {
    CounterService* first = CounterService::Instance();
    first->coins = 7;
    // Destroyed behind the singleton's back: the recorded instance has to be checked for life on
    // each read, or the next one would return a dead object.
    DestroyImmediate(&first->gameObject());
    EXPECT_FALSE(CounterService::IsInstanceValid());
    CounterService* second = CounterService::Instance();
    ASSERT_NE(second, nullptr);
    // Comparing pointers would prove little, as a new object can land at the old address. The
    // coins back at 0 show that it is a fresh one.
    EXPECT_EQ(second->coins, 0);
    EXPECT_TRUE(second->gameObject().Alive());
}

TEST_F(SingletonMonoTest, GetInstanceWithoutAutoNewNeverCreates) {
    // With false the call only looks, so a caller can ask for the service without bringing it into
    // being.
    EXPECT_EQ(CounterService::GetInstance(false), nullptr);
    CounterService* made = CounterService::GetInstance(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CounterService::GetInstance(false), made);
    EXPECT_EQ(CounterService::GetInstance(true), made);  // the search finds the same one
}

TEST_F(SingletonMonoTest, DontDestroyVariantCreatesASurvivingObject) {
    LazyService* lazy = LazyService::Instance();
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(lazy->gameObject().name(), "[@LazyService]");
    EXPECT_TRUE(lazy->gameObject().dontDestroyOnLoad);
    // Any scene would do here; the load is what would sweep away an object that isn't kept.
    LoadSceneWithCounter("Other");
    EXPECT_EQ(LazyService::Instance(), lazy);
}

TEST_F(SingletonMonoTest, FrameworkVariantOnlyFinds) {
    EXPECT_EQ(FindOnlyService::Instance(), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<FindOnlyService>().size(), 0u);
    auto* placed = GameObject::Create("Screen manager")->AddComponent<FindOnlyService>();
    EXPECT_EQ(FindOnlyService::Instance(), placed);
    // Held by a Handle because the duplicate is about to be destroyed: the handle then tests as
    // false, where a raw pointer would dangle.
    Handle<FindOnlyService> second = GameObject::Create("Second")->AddComponent<FindOnlyService>();
    engine->RunFrames(1);
    EXPECT_FALSE(second) << "the duplicate is gone by the end of the frame";
    EXPECT_EQ(FindOnlyService::Instance(), placed);
}

// Uses plain TEST, so no fixture starts an engine. Reads must give null without trying to create
// an object, and must not return a pointer left over from an earlier test.
TEST(SingletonMonoWithoutEngine, ReadsAsAbsentWhileNoEngineRuns) {
    EXPECT_EQ(CounterService::Instance(), nullptr);
    EXPECT_EQ(FindOnlyService::Instance(), nullptr);
}

}  // namespace
}  // namespace wf
