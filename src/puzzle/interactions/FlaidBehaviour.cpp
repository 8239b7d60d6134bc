/*
 * Decides what a falling flask does when it meets a dog, the floor or water. Only a landed boss
 * dog makes it succeed; the floor and water make it fail. Each outcome sets the state first, so
 * that later contacts are ignored, and then reports to the referee if there is one.
 */
#include "puzzle/interactions/FlaidBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "puzzle/interactions/ContactRules.h"
#include "puzzle/objects/BodyPart.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/objects/TagDefine.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {

void FlaidBehaviour::OnMyCollisionEnter2D(const Collision2D* other) {
    if (!other || MyState == MyObjectState::Droped || MyState == MyObjectState::Disable) return;
    GameObject* go = other->collider ? &other->collider->gameObject() : other->gameObject;
    if (!go) return;
    LevelManager* lm = myLevelManager.Get();
    auto report = [&] {
        if (lm) lm->ObjecDropedCallBack(this);
    };
    if (go->CompareTag(TagDefine::Dog)) {
        MyObjectBehaviour* dog = go->GetComponentInParent<MyObjectBehaviour>();
        // Any other dog, or a boss not yet landed, leaves the flask untouched, so a later contact
        // can still decide its result.
        if (!dog || dog->MyState != MyObjectState::Droped || dog->MyName != SpecificName::Boss) return;
        PuzzleServices::PlaySFX("Bonk");
        if (!dog->gameObject().GetComponentInChildren<BodyPart>(true)) return;
        MyState = MyObjectState::Droped;
        IsCorrect = true;
        SetActiveMyRope(false);
        // The dog is put out before the report, so the referee already finds it disabled.
        dog->MyState = MyObjectState::Disable;
        dog->PlayMyAim(MyObjectState::Disable);
        ContactRules::ReleaseRopes(*this);
        report();
    } else if (go->CompareTag(TagDefine::Ground)) {
        IsCorrect = false;
        MyState = MyObjectState::Droped;
        SetActiveMyRope(false);
        ContactRules::ReleaseRopes(*this);
        report();
    } else if (go->CompareTag(TagDefine::Water)) {
        MyState = MyObjectState::Droped;
        transform().ResetRotation();
        PlayMyAim(MyObjectState::Drowning);
        int n = Random::Range(1, 4);
        SetActiveMyRope(false);
        IsCorrect = false;
        report();
        ContactRules::ReleaseRopes(*this);
        // The boxes are gathered in a separate list first, so destroying them cannot disturb the
        // loop. With them gone the flask has no box left to rest on anything.
        std::vector<BoxCollider2D*> boxes;
        gameObject().GetComponents(boxes);
        for (BoxCollider2D* box : boxes) {
            if (other->collider) Physics2D::IgnoreCollision(box, other->collider, true);
            Destroy(box);
        }
        ContactRules::PlaySplash(n);
    }
}

}  // namespace wf
