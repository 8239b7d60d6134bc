#pragma once
// A subsystem plugged into the frame loop (physics, tweens, input, drawing, sound). Each hook runs
// at its place in the frame order; see Engine.h.

#include <type_traits>

namespace wf {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void BeginFrame() {}                       // 1. input and platform events
    virtual void FixedStep(float /*dt*/) {}            // 2. after FixedUpdate, per fixed step
    virtual void AfterRoutines() {}                    // 4. after frame routines (tweens)
    virtual void Draw() {}                             // 5. after LateUpdate
    virtual void EndFrame() {}                         // 6. after end-of-frame routines
    virtual void OnSceneUnloading() {}                 // before a scene's objects go
};

// The per-frame hooks.
enum ModuleHook : int { kBeginFrameHook, kFixedStepHook, kAfterRoutinesHook, kDrawHook, kEndFrameHook, kModuleHookCount };

namespace detail {
// Whether a module type declares its own hook; one declared out of reach (private) is declared.
#define WF_MODULE_HOOK(name, signature)                                                           \
    template <class T>                                                                            \
    constexpr bool Declares##name() {                                                             \
        if constexpr (requires { &T::name; })                                                     \
            return !std::is_same_v<decltype(&T::name), signature>;                                \
        else                                                                                      \
            return true;                                                                          \
    }
WF_MODULE_HOOK(BeginFrame, void (EngineModule::*)())
WF_MODULE_HOOK(FixedStep, void (EngineModule::*)(float))
WF_MODULE_HOOK(AfterRoutines, void (EngineModule::*)())
WF_MODULE_HOOK(Draw, void (EngineModule::*)())
WF_MODULE_HOOK(EndFrame, void (EngineModule::*)())
#undef WF_MODULE_HOOK
}  // namespace detail

// Whether the frame loop calls this hook on a module of type T: when T is final, only if T declares
// it; otherwise always (a type below it may declare any).
template <class T>
constexpr bool ModuleHas(ModuleHook hook) {
    if constexpr (!std::is_final_v<T>) {
        return true;
    } else {
        switch (hook) {
            case kBeginFrameHook: return detail::DeclaresBeginFrame<T>();
            case kFixedStepHook: return detail::DeclaresFixedStep<T>();
            case kAfterRoutinesHook: return detail::DeclaresAfterRoutines<T>();
            case kDrawHook: return detail::DeclaresDraw<T>();
            default: return detail::DeclaresEndFrame<T>();
        }
    }
}

}  // namespace wf
