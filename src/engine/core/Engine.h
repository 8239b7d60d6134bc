#pragma once
// The engine instance: owns the scenes, routines, templates and subsystems, and runs frames.
//
// One frame:
//   1. input is polled, the main-thread queue drained;
//   2. fixed steps of 0.02 s of accumulated game time: FixedUpdate, then the physics step with its
//      joint breaks and contact events, bodies synced back to transforms;
//   3. Start of new components, then Update;
//   4. routines waiting for the next frame, seconds or a predicate resume; then tweens advance;
//   5. LateUpdate, then drawing;
//   6. end-of-frame routines resume; deferred destroys and scene loads happen last.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"

namespace wf {

class SceneManager;
class RoutineScheduler;
class TemplateLibrary;
class PhysicsWorld;
class TweenManager;
class Input;
class Component;

struct EngineOptions {
    bool headless = true;
    float frameTime = 1.0f / 60.0f;  // fixed frame time when headless
    uint64_t seed = 0;
    std::filesystem::path assetsDir;  // empty: the default lookup
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or nullptr when none exists.
    static Engine* Current();
    static bool IsRunning() { return Current() != nullptr; }

    const EngineOptions& options() const { return options_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    TemplateLibrary& templates() { return *templates_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }

    // Adds a subsystem after the built-in ones; the engine owns it.
    template <class T>
    T* AddModule(std::unique_ptr<T> module) {
        T* raw = module.get();
        modules_.push_back(std::move(module));
        // Each hook calls only the modules that have it, in the order they were added.
        for (int k = 0; k < kModuleHookCount; ++k)
            if (ModuleHas<T>(static_cast<ModuleHook>(k))) hooked_[k].push_back(raw);
        return raw;
    }
    template <class T>
    T* GetModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // Runs one frame. realDelta is ignored when headless (the fixed frame time is used).
    void Step(float realDelta = 0);
    void RunFrames(int frames);
    // Runs frames (measuring real time when windowed) until Quit or frames run out (< 0: no limit).
    void Run(int maxFrames = -1);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Tells every component that the application was paused or resumed.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

private:
    // Calls fn on the awoken, enabled components of active objects, in scene order.
    template <class Fn>
    void ForEachComponent(Fn&& fn);
    // The same over the components of one frame pass: started ones for FixedUpdate, Update and
    // LateUpdate, not yet started ones for the start pass.
    template <int Pass, class Fn>
    void ForEachInPass(Fn&& fn);
    void StartPass();
    // Calls fn on each module that has the hook; one added meanwhile is called too.
    template <class Fn>
    void CallHook(ModuleHook hook, Fn&& fn) {
        const auto& modules = hooked_[hook];
        for (size_t i = 0; i < modules.size(); ++i) fn(*modules[i]);
    }

    EngineOptions options_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> hooked_[kModuleHookCount];  // per ModuleHook, in module order
    PhysicsWorld* physics_ = nullptr;
    TweenManager* tweens_ = nullptr;
    Input* input_ = nullptr;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
};

}  // namespace wf
