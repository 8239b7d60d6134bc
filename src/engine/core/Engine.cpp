#include "engine/core/Engine.h"

#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScenePassList.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace wf {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (g_engine) Log::Warning("A second engine was created; the newest one is current");
    g_engine = this;
    Time::Reset();
    Random::Seed(options_.seed);
    if (!options_.assetsDir.empty()) Resources::SetRoot(options_.assetsDir);
    routines_ = std::make_unique<RoutineScheduler>();
    scenes_ = std::make_unique<SceneManager>();
    templates_ = std::make_unique<TemplateLibrary>();
    input_ = AddModule(std::make_unique<Input>());
    physics_ = AddModule(std::make_unique<PhysicsWorld>());
    tweens_ = AddModule(std::make_unique<TweenManager>());
    AddModule(Audio::CreateFor(options_));
}

Engine::~Engine() {
    for (auto& m : modules_) m->OnSceneUnloading();
    scenes_->UnloadAll();
    routines_->StopEverything();
    templates_.reset();
    scenes_.reset();
    // Modules go in reverse order: drawing and sound before physics and input.
    for (auto& hooked : hooked_) hooked.clear();
    while (!modules_.empty()) modules_.pop_back();
    routines_.reset();
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

namespace {
// Calls fn on the awoken, enabled components of an active object, in order, and stops when the
// object goes away half way.
template <class Fn>
void CallComponents(GameObject& go, Fn&& fn) {
    if (!go.Alive() || go.IsDestroying() || !go.activeInHierarchy()) return;
    auto& comps = go.components();
    const size_t n = comps.size();
    for (size_t k = 0; k < n && k < comps.size(); ++k) {
        Component* c = comps[k].get();
        if (!c->Alive() || !c->enabled() || !c->awoken()) continue;
        fn(*c);
        if (!go.Alive() || !go.activeInHierarchy()) break;
    }
}
}  // namespace

template <class Fn>
void Engine::ForEachComponent(Fn&& fn) {
    for (Scene* scene : scenes_->loadedScenes()) {
        // New objects are appended; those made during this pass wait for the next.
        const size_t count = scene->ObjectCount();
        for (size_t i = 0; i < count && i < scene->ObjectCount(); ++i) CallComponents(*scene->ObjectAt(i), fn);
    }
}

template <int Pass, class Fn>
void Engine::ForEachInPass(Fn&& fn) {
    constexpr bool startPass = Pass == kStartPassIndex;
    // Objects given their first component of the pass after it began (new ones included) wait for
    // the next one.
    const uint64_t attachedBefore = Component::NextAttachOrder();
    for (Scene* scene : scenes_->loadedScenes()) {
        const ScenePassList& list = scene->PassList(Pass);
        // An object marked for destruction is passed over as the walk reaches it; once one of its
        // components ran, the rest run too. Objects switched off or destroyed meanwhile leave the
        // list (or their components read dead) at once.
        const GameObject* reached = nullptr;
        bool runs = false;
        // Of the object reached, the components attached by then. Only the start pass can meet a
        // component attached during the pass that is not out for another reason (not started).
        uint64_t attachedByThen = attachedBefore;
        size_t i = 0;
        while (i < list.size()) {
            const ScenePassList::Entry& e = list[i];
            Component& c = *e.component;
            const GameObject& go = c.gameObject();
            if constexpr (startPass) {
                if (&go != reached) {
                    reached = &go;
                    runs = e.attachOrder < attachedBefore && go.Alive() && !go.IsDestroying() &&
                           go.activeInHierarchy();
                    attachedByThen = Component::NextAttachOrder();
                }
                if (!runs || e.attachOrder >= attachedByThen) {
                    ++i;
                    continue;
                }
            }
            if (startPass ? (!c.Alive() || !c.enabled() || !c.awoken() || c.started()) : !c.runs()) {
                ++i;
                continue;
            }
            if constexpr (!startPass) {
                if (&go != reached) {
                    if (go.IsDestroying() || !go.activeInHierarchy()) {
                        ++i;
                        continue;
                    }
                    reached = &go;
                }
            }
            const ScenePassList::Entry place = e;
            const uint64_t edits = list.edits();
            fn(c);
            // The call switched objects on or off, or added or removed components: walk on from
            // this one's place in the list as it is now.
            i = list.edits() == edits ? i + 1 : list.IndexAfter(place);
        }
    }
}

void Engine::StartPass() {
    // A component destroyed before its Start leaves the count high: the pass then just runs.
    if (Component::PendingStarts() == 0) return;
    ForEachInPass<kStartPassIndex>([](Component& c) { c.StartNow(); });
}

void Engine::Step(float realDelta) {
    const float frameDelta = options_.headless || realDelta <= 0 ? options_.frameTime : realDelta;
    Time::BeginFrame(frameDelta);

    // 1
    CallHook(kBeginFrameHook, [](EngineModule& m) { m.BeginFrame(); });
    MainThreadQueue::Global().Drain();

    // 2
    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::kFixedDeltaTime;
    while (fixedAccumulator_ >= step - 1e-7) {
        fixedAccumulator_ -= step;
        ForEachInPass<kFixedPassIndex>([](Component& c) { c.FixedUpdate(); });
        CallHook(kFixedStepHook, [step](EngineModule& m) { m.FixedStep(static_cast<float>(step)); });
    }

    // 3
    StartPass();
    ForEachInPass<kUpdatePassIndex>([](Component& c) { c.Update(); });

    // 4
    routines_->ResumeFrameWaits();
    CallHook(kAfterRoutinesHook, [](EngineModule& m) { m.AfterRoutines(); });

    // 5
    ForEachInPass<kLatePassIndex>([](Component& c) { c.LateUpdate(); });
    if (!options_.headless)
        CallHook(kDrawHook, [](EngineModule& m) { m.Draw(); });

    // 6
    routines_->ResumeEndOfFrame();
    CallHook(kEndFrameHook, [](EngineModule& m) { m.EndFrame(); });
    scenes_->FlushDestroys();
    scenes_->ProcessLoads();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::Run(int maxFrames) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    for (int frame = 0; (maxFrames < 0 || frame < maxFrames) && !quitRequested_; ++frame) {
        auto now = clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(real);
    }
    BroadcastApplicationQuit();
}

void Engine::BroadcastApplicationPause(bool paused) {
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::BroadcastApplicationQuit() {
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace wf
