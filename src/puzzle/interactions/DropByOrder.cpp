#include "puzzle/referee/LevelManager.h"
#include "puzzle/interactions/DropByOrder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "puzzle/interactions/ContactRules.h"
#include "puzzle/objects/TagDefine.h"

namespace wf {

void DropByOrder::StopFalling() {
    // A letter reports no landing, but the cut put it on the referee's falling list; left there it
    // would hold back every verdict of the sub-level.
    if (LevelManager* referee = myLevelManager.Get()) referee->RemoveFromDropingList(this);
}

void DropByOrder::OnMyCollisionEnter2D(const Collision2D* other) {
    if (!other || MyState == MyObjectState::Droped || MyState == MyObjectState::Disable) return;
    GameObject* go = other->collider ? &other->collider->gameObject() : other->gameObject;
    if (!go) return;
    if (go->CompareTag(TagDefine::BoardName)) {
        MyState = MyObjectState::Droped;
        SetActiveMyRope(false);
        if (MustDrop) IsCorrect = true;
        ContactRules::StopBody(*this);
        ContactRules::ReleaseRopes(*this);
        DOLocalMove(transform(), {0, 0, 0}, 1.0f)->SetEase(Ease::OutExpo);
        StopFalling();
    } else if (go->CompareTag(TagDefine::Ground)) {
        MyState = MyObjectState::Droped;
        SetActiveMyRope(false);
        IsCorrect = false;
        ContactRules::StopBody(*this);
        ContactRules::ReleaseRopes(*this);
        StopFalling();
    }
}

}  // namespace wf
