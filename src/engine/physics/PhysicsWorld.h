#pragma once
// The 2D physics world over Box2D.

#include "engine/core/EngineModule.h"

namespace wf {

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld* Current();
};

}  // namespace wf
