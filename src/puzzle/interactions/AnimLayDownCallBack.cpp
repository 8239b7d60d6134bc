/*
 * Moves the animator on this object to its "Sleep" state, or does nothing without one.
 */
#include "puzzle/interactions/AnimLayDownCallBack.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace wf {

void AnimLayDownCallBack::OnAnimLayDownComplete() {
    if (auto* a = GetComponent<Animator>()) a->Play("Sleep");
}

}  // namespace wf
