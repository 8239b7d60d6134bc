/*
 * Plays the lock sound, then closes the door if the cage has an animator.
 */
#include "puzzle/interactions/Cage.h"

#include "engine/render/Animator.h"
#include "puzzle/objects/PuzzleServices.h"

namespace wf {

void Cage::DoMyACtion() {
    PuzzleServices::PlaySFX("Lock_cage");
    if (Animator* a = Anim.Get()) a->Play("Close");
}

}  // namespace wf
