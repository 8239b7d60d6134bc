/*
 * Plays "Break" on a collision and clears canDoAnim first, so further contacts do not restart it.
 */
#include "puzzle/interactions/BreakAbleObject.h"

#include "engine/render/Animator.h"

namespace wf {

void BreakAbleObject::DoMyACtion() {
    if (!canDoAnim) return;
    canDoAnim = false;
    if (Animator* a = Anim.Get()) a->Play("Break");
}

void BreakAbleObject::OnCollisionEnter2D(const Collision2D& /*collision*/) { DoMyACtion(); }

}  // namespace wf
