#include "engine/physics/PhysicsWorld.h"

namespace wf {
namespace {
PhysicsWorld* g_world = nullptr;
}
PhysicsWorld::PhysicsWorld() { g_world = this; }
PhysicsWorld::~PhysicsWorld() {
    if (g_world == this) g_world = nullptr;
}
PhysicsWorld* PhysicsWorld::Current() { return g_world; }
}  // namespace wf
