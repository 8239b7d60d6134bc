#pragma once
// Physics tests: a fresh engine with the physics types registered, and quick ways to make bodies.

#include <optional>

#include "../../support/EngineTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace wf::test {

class PhysicsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPhysicsTypes();
    }
    // A box collider at a world position, with a body of that type (none: a static collider).
    GameObject* MakeBox(const std::string& name, Vec2 at, Vec2 size, std::optional<RigidbodyType2D> type,
                        Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition({at.x, at.y, 0});
        if (type) go->AddComponent<Rigidbody2D>()->SetBodyType(*type);
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
};

}  // namespace wf::test
