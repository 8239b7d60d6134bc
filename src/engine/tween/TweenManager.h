#pragma once
// Runs every tween once a frame, after the frame routines.

#include "engine/core/EngineModule.h"

namespace wf {

class TweenManager : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;
    static TweenManager* Current();
};

}  // namespace wf
