#pragma once
// A subsystem plugged into the frame loop (physics, tweens, input, drawing, sound). Each hook runs
// at its place in the frame order; see Engine.h.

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

}  // namespace wf
