/*
 * Swaps the liquid picture for the frozen one, skipping whichever handle is empty.
 */
#include "puzzle/interactions/FreezeWater.h"

#include "engine/core/GameObject.h"

namespace wf {

void FreezeWater::Init() {
    if (GameObject* f = Frozen.Get()) f->SetActive(true);
    if (GameObject* w = Water.Get()) w->SetActive(false);
}

}  // namespace wf
