#include "puzzle/interactions/Ice.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "puzzle/interactions/FreezeWater.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/objects/TagDefine.h"

namespace wf {

void Ice::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.collider ? &collision.collider->gameObject() : collision.gameObject;
    if (!other || !other->CompareTag(TagDefine::Water)) return;
    // The pool's component sits on the water itself or on the pool that holds it.
    FreezeWater* pool = other->GetComponent<FreezeWater>();
    if (!pool) pool = other->GetComponentInParent<FreezeWater>();
    if (pool) pool->Init();
    PuzzleServices::PlaySFX("Water_become_ice");
    gameObject().SetActive(false);
}

}  // namespace wf
