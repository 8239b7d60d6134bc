#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "../../support/EngineTest.h"

namespace wf {
namespace {

struct Recorder : Component {
    std::vector<std::string>* calls = nullptr;
    void Awake() override { calls->push_back(name() + ":Awake"); }
    void OnEnable() override { calls->push_back(name() + ":OnEnable"); }
    void Start() override { calls->push_back(name() + ":Start"); }
    void OnDisable() override { calls->push_back(name() + ":OnDisable"); }
    void OnDestroy() override { calls->push_back(name() + ":OnDestroy"); }
};

struct Plain : Component {};

// Writes its object's name and the pass it was called in.
struct Ticker : Component {
    std::vector<std::string>* calls = nullptr;
    void FixedUpdate() override { calls->push_back(name() + ":Fixed"); }
    void Update() override { calls->push_back(name() + ":Update"); }
};
class PrivateLate : public Component {
    void LateUpdate() override {}
};
struct StartOnly : Component {
    void Start() override {}
};
struct FromTicker : Ticker {};
// Writes its object's name on Update, and the first time runs what it was given.
struct Scripted : Component {
    static inline std::vector<std::string>* record = nullptr;
    std::function<void()> once;
    void Update() override {
        record->push_back(name());
        if (auto f = std::exchange(once, nullptr)) f();
    }
};

struct Tool {
    virtual ~Tool() = default;
    int uses = 0;
};
struct Hammer : Component, Tool {};
struct Sledge : Hammer {};

using SceneGraph = test::EngineTest;

TEST_F(SceneGraph, LifecycleFollowsActivationAndDeferredDestroy) {
    std::vector<std::string> calls;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    parent->SetActive(false);
    auto* r = child->AddComponent<Recorder>();
    r->calls = &calls;
    r->Awake();  // first call by hand to record; the engine calls it on activation
    calls.clear();
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C:Awake", "C:OnEnable"}));
    engine->Step();
    EXPECT_EQ(calls.back(), "C:Start");

    Handle<Recorder> h(r);
    Destroy(parent);
    EXPECT_TRUE(h) << "destroy waits for the end of the frame";
    EXPECT_TRUE(child->IsDestroying());
    engine->Step();
    EXPECT_FALSE(h);
    EXPECT_EQ(calls.back(), "C:OnDestroy");
}

// Handles share a life token made with the first handle; one made only after its target was
// destroyed (here by a parent saying goodbye after its children) must read absent too.
struct LateWatcher : Component {
    GameObject* child = nullptr;
    Handle<GameObject>* seen = nullptr;
    void OnDestroy() override { *seen = Handle<GameObject>(child); }
};

TEST_F(SceneGraph, AHandleTakenAfterDestroyReadsAbsent) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    Handle<GameObject> seen;
    auto* watcher = parent->AddComponent<LateWatcher>();
    watcher->child = child;
    watcher->seen = &seen;
    Handle<GameObject> early(parent);
    DestroyImmediate(parent);
    EXPECT_FALSE(seen);
    EXPECT_FALSE(early);
}

// Copies, moves and reassignments all watch the same token, and may outlive the target; copies
// made and dropped on another thread (work handed back to the main thread) keep the count right.
TEST_F(SceneGraph, HandleCopiesWatchOneTargetAndOutliveIt) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Handle<GameObject> first(a);
    Handle<GameObject> copy = first;
    Handle<GameObject> moved = std::move(copy);
    Handle<GameObject> other(b);
    other = first;
    EXPECT_EQ(moved.Get(), a);
    EXPECT_EQ(other.Get(), a);
    EXPECT_FALSE(copy);
    std::thread([h = first]() mutable {
        std::vector<Handle<GameObject>> copies(100, h);
        copies.clear();
    }).join();
    other = other;  // NOLINT: a handle given itself stays as it is
    EXPECT_EQ(other.Get(), a);
    DestroyImmediate(a);
    EXPECT_FALSE(first);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(other);
    other.Reset(b);
    EXPECT_EQ(other.Get(), b);
}

TEST_F(SceneGraph, WorldTransformsComposeWithFlipAndReparenting) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    a->transform().SetLocalPosition({1, 2, 0});
    a->transform().SetLocalRotationZ(90);
    b->transform().SetLocalPosition({1, 0, 0});
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);

    a->transform().SetEulerAngles({0, 180, 0});  // face left
    p = b->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_TRUE(b->transform().flipped());

    b->transform().SetParent(nullptr, true);
    p = b->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(b->transform().eulerAngles().y, 180, 1e-5);
    b->transform().SetParent(&a->transform(), false);
    EXPECT_NEAR(b->transform().localPosition().x, 0, 1e-5);
}

TEST_F(SceneGraph, LookupsByTypeFindBasesAndSecondBasesEveryTime) {
    GameObject* a = GameObject::Create("A");
    Plain* plain = a->AddComponent<Plain>();
    Sledge* sledge = a->AddComponent<Sledge>();
    GameObject* b = GameObject::Create("B");
    Hammer* hammer = b->AddComponent<Hammer>();
    for (int round = 0; round < 2; ++round) {  // the second round is answered from the remembered casts
        EXPECT_EQ(a->GetComponent<Plain>(), plain);
        EXPECT_EQ(a->GetComponent<Hammer>(), sledge);
        EXPECT_EQ(a->GetComponent<Tool>(), static_cast<Tool*>(sledge)) << "a second base sits past the first";
        EXPECT_EQ(b->GetComponent<Tool>(), static_cast<Tool*>(hammer));
        EXPECT_EQ(b->GetComponent<Sledge>(), nullptr);
        EXPECT_EQ(b->GetComponent<Plain>(), nullptr);
    }
}

// World points are mapped back through each transform's inverse world matrix, which is kept
// between changes: every change here or above must show at the next use.
TEST_F(SceneGraph, WorldPointsMapBackAfterEveryChangeAbove) {
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid", &top->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    mid->transform().SetLocalPosition({1, 0, 0});
    struct Case {
        const char* change;
        void (*apply)(Transform& top, Transform& mid);
    };
    const Case cases[] = {
        {"top moved", [](Transform& t, Transform&) { t.SetPosition({3, -2, 0}); }},
        {"top turned", [](Transform& t, Transform&) { t.SetRotationZ(30); }},
        {"mid scaled", [](Transform&, Transform& m) { m.SetLocalScale({2, 0.5f, 1}); }},
        {"top flipped", [](Transform& t, Transform&) { t.SetLocalFlipped(true); }},
        {"mid moved", [](Transform&, Transform& m) { m.SetLocalPosition({-1, 4, 0}); }},
    };
    const Vec3 target{0.5f, 1.5f, 0};
    for (const Case& k : cases) {
        (void)mid->transform().InverseTransformPoint(target);  // the inverse is in use before the change
        k.apply(top->transform(), mid->transform());
        Vec3 back = mid->transform().TransformPoint(mid->transform().InverseTransformPoint(target));
        EXPECT_NEAR(back.x, target.x, 1e-4f) << k.change;
        EXPECT_NEAR(back.y, target.y, 1e-4f) << k.change;
        leaf->transform().SetPosition(target);
        EXPECT_NEAR(leaf->transform().position().x, target.x, 1e-4f) << k.change;
        EXPECT_NEAR(leaf->transform().position().y, target.y, 1e-4f) << k.change;
    }
}

TEST_F(SceneGraph, FindsByNameTagAndComponentsInChildren) {
    GameObject* root = GameObject::Create("Root");
    GameObject* kid = GameObject::Create("Kid", &root->transform());
    kid->SetTag("Cat");
    kid->AddComponent<Plain>();
    EXPECT_EQ(GameObject::Find("Kid"), kid);
    EXPECT_EQ(GameObject::FindWithTag("Cat"), kid);
    EXPECT_EQ(root->transform().Find("Kid"), &kid->transform());
    kid->SetActive(false);
    EXPECT_EQ(GameObject::Find("Kid"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Plain>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Plain>(true), nullptr);
    EXPECT_EQ(kid->GetComponentInParent<Transform>(), &kid->transform());
}

TEST_F(SceneGraph, SceneLoadDestroysWhatDoesNotSurvive) {
    engine->scenes().RegisterScene("Next", [](Scene&) { GameObject::Create("Fresh"); });
    Handle<GameObject> keep = GameObject::Create("Service");
    DontDestroyOnLoad(keep.Get());
    Handle<GameObject> gone = GameObject::Create("Level");
    auto op = engine->scenes().LoadSceneAsync("Next");
    engine->Step();
    EXPECT_FALSE(op->isDone);
    engine->Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(gone);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);

    // The program's first scene loads at once, the same way: listeners told, the old scene gone,
    // what survives kept, and its objects start on the very next frame.
    std::vector<std::string> told;
    const int listener = engine->scenes().AddSceneLoadedListener([&](Scene& s) { told.push_back(s.name()); });
    engine->scenes().RegisterScene("First", [](Scene&) { GameObject::Create("Early")->AddComponent<StartOnly>(); });
    engine->scenes().LoadScene("First");
    EXPECT_EQ(told, std::vector<std::string>{"First"});
    EXPECT_EQ(engine->scenes().activeScene().name(), "First");
    EXPECT_EQ(GameObject::Find("Fresh"), nullptr);
    EXPECT_TRUE(keep);
    GameObject* early = GameObject::Find("Early");
    ASSERT_NE(early, nullptr);
    engine->Step();
    EXPECT_TRUE(early->GetComponent<StartOnly>()->started());
    engine->scenes().RemoveSceneLoadedListener(listener);
}

// One fixed step per frame.
struct FramePasses : test::EngineTest {
    EngineOptions Options() override {
        EngineOptions o;
        o.frameTime = 0.02f;
        return o;
    }
};

TEST_F(FramePasses, FollowTheHooksATypeOverrides) {
    EXPECT_EQ(FramePassesOf<Plain>(), 0);
    EXPECT_EQ(FramePassesOf<Recorder>(), kStartPass);
    EXPECT_EQ(FramePassesOf<StartOnly>(), kStartPass);
    EXPECT_EQ(FramePassesOf<Ticker>(), kFixedPass | kUpdatePass | kStartPass);
    EXPECT_EQ(FramePassesOf<FromTicker>(), kFixedPass | kUpdatePass | kStartPass);
    EXPECT_EQ(FramePassesOf<PrivateLate>(), kLatePass | kStartPass) << "a private override still counts";
}

// Modules: the frame loop skips a hook only for a final type that does not declare it; a module
// added through a type that is not final has every hook called, whatever it turns out to be.
struct Open : EngineModule {};
struct BeginsFrames final : Open {
    std::vector<std::string>* log = nullptr;
    void BeginFrame() override { log->push_back("begin"); }
};
struct EndsFrames final : EngineModule {
    std::vector<std::string>* log = nullptr;
    void EndFrame() override { log->push_back("end"); }
};

TEST_F(FramePasses, ModulesHearTheHooksTheirTypesCanHave) {
    static_assert(!ModuleHas<EndsFrames>(kBeginFrameHook) && ModuleHas<EndsFrames>(kEndFrameHook));
    static_assert(ModuleHas<Open>(kBeginFrameHook), "a type below it may have any hook");
    std::vector<std::string> log;
    auto begins = std::make_unique<BeginsFrames>();
    begins->log = &log;
    engine->AddModule(std::unique_ptr<Open>(std::move(begins)));
    engine->AddModule(std::make_unique<EndsFrames>())->log = &log;
    engine->Step();
    engine->Step();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "begin", "end"}));
}

TEST_F(FramePasses, KeepSceneOrderAsComponentsComeAndGo) {
    std::vector<std::string> calls;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Plain>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Ticker>()->calls = &calls;
    engine->Step();  // started
    a->AddComponent<Ticker>()->calls = &calls;  // A is older than B: it goes first once started
    engine->Step();
    calls.clear();
    engine->Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Fixed", "B:Fixed", "A:Update", "B:Update"}));

    DontDestroyOnLoad(a);  // moved to the surviving scene, still in the passes
    DestroyImmediate(b->GetComponent<Ticker>());
    calls.clear();
    engine->Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Fixed", "A:Update"}));
    a->SetActive(false);
    calls.clear();
    engine->Step();
    EXPECT_TRUE(calls.empty());
}

// Sits out its Update while it has no work; Give brings it back.
struct Napper : Ticker {
    int work = 0;
    void Give(int n) {
        work += n;
        SetIdleIn(kUpdatePass, false);
    }
    void Update() override {
        Ticker::Update();
        if (--work <= 0) SetIdleIn(kUpdatePass, true);
    }
};

TEST_F(FramePasses, AnIdleComponentSitsOutUntilWorkComesAndKeepsItsPlace) {
    std::vector<std::string> calls;
    GameObject* a = GameObject::Create("A");
    Napper* napper = a->AddComponent<Napper>();
    napper->calls = &calls;
    napper->work = 1;
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Ticker>()->calls = &calls;
    engine->Step();
    calls.clear();
    engine->Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Fixed", "B:Fixed", "B:Update"})) << "A is idle in Update only";

    a->SetActive(false);  // switched off and on while idle: still sitting out
    a->SetActive(true);
    calls.clear();
    engine->Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Fixed", "B:Fixed", "B:Update"}));

    napper->Give(2);
    calls.clear();
    engine->Step();
    engine->Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Fixed", "B:Fixed", "A:Update", "B:Update", "A:Fixed", "B:Fixed",
                                               "A:Update", "B:Update"}))
        << "back in its place, before B";
    calls.clear();
    engine->Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Fixed", "B:Fixed", "B:Update"}));
    DestroyImmediate(a);  // leaves every list it is in
    calls.clear();
    engine->Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"B:Fixed", "B:Update"}));
}

// Writes its object's name on Start, and runs what it was given there.
struct Starter : Component {
    static inline std::vector<std::string>* record = nullptr;
    std::function<void()> then;
    void Start() override {
        record->push_back(name());
        if (then) then();
    }
};

TEST_F(FramePasses, StartWhatEarlierStartsAddToObjectsTheyHaveNotReached) {
    std::vector<std::string> calls;
    Starter::record = &calls;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    b->AddComponent<Starter>();
    a->AddComponent<Starter>()->then = [&] {
        b->AddComponent<Starter>();  // B is still to come: started with it
        c->AddComponent<Starter>();  // C had nothing to start: next frame
    };
    engine->Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "B"}));
    engine->Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "B", "C"}));
    Starter::record = nullptr;
}

TEST_F(FramePasses, FollowWhatAComponentChangesDuringThePass) {
    // A's first component changes the scene; A's second, B and C run after it in the same pass, or not.
    using Act = std::function<void(GameObject&, GameObject&, GameObject&)>;
    struct Case {
        const char* change;
        Act act;
        std::vector<std::string> updates;
        bool bStartsOff = false;
    };
    const std::vector<Case> cases = {
        {"switches a later object off",
         [](GameObject&, GameObject&, GameObject& c) { c.SetActive(false); },
         {"A", "A", "B"}},
        {"switches a later started object back on",
         [](GameObject&, GameObject& b, GameObject&) { b.SetActive(true); },
         {"A", "A", "B", "C"},
         true},
        {"marks a later object for destruction",
         [](GameObject&, GameObject& b, GameObject&) { Destroy(&b); },
         {"A", "A", "C"}},
        {"marks its own object: the rest of it still runs",
         [](GameObject& a, GameObject&, GameObject&) { Destroy(&a); },
         {"A", "A", "B", "C"}},
        {"destroys a later object at once",
         [](GameObject&, GameObject& b, GameObject&) { DestroyImmediate(&b); },
         {"A", "A", "C"}},
        {"adds to a later object: the new one waits",
         [](GameObject&, GameObject& b, GameObject&) { b.AddComponent<Scripted>(); },
         {"A", "A", "B", "C"}},
        {"makes an object: it waits",
         [](GameObject&, GameObject&, GameObject&) { GameObject::Create("D")->AddComponent<Scripted>(); },
         {"A", "A", "B", "C"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        engine->scenes().CreateScene(k.change);
        std::vector<std::string> calls;
        Scripted::record = &calls;
        GameObject* a = GameObject::Create("A");
        a->AddComponent<Scripted>();
        a->AddComponent<Scripted>();
        GameObject* b = GameObject::Create("B");
        b->AddComponent<Scripted>();
        GameObject* c = GameObject::Create("C");
        c->AddComponent<Scripted>();
        engine->Step();  // all started
        b->SetActive(!k.bStartsOff);
        a->GetComponent<Scripted>()->once = [&] { k.act(*a, *b, *c); };
        calls.clear();
        engine->Step();
        EXPECT_EQ(calls, k.updates);
        Scripted::record = nullptr;
    }
}

}  // namespace
}  // namespace wf
