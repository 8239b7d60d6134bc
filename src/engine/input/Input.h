#pragma once
// Pointer, touch and key input for the frame (filled in by the platform backends).

#include "engine/core/EngineModule.h"

namespace wf {

class Input : public EngineModule {
public:
    Input();
    ~Input() override;
    static Input* Current();
};

}  // namespace wf
