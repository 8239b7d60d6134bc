/*
 * Multiplies an effect's start width by its parent's horizontal scale, once, at start; without a
 * parent targetScaleX keeps its preset value.
 */
#include "gameplay/scenery/ParticleSystemAdjuster.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace wf {

void ParticleSystemAdjuster::Start() {
    if (!particleSystem) particleSystem.Reset(GetComponent<ParticleSystem>());
    // The absolute value keeps the width positive under a mirrored parent: a scale of -2 gives 2.
    if (GameObject* parent = Parent.Get()) targetScaleX = std::fabs(parent->transform().localScale().x);
    if (ParticleSystem* ps = particleSystem.Get()) {
        if (!ps->startSize3D) {
            // Going to separate axes keeps the height and depth the single size gave.
            ps->startSizeY = ps->startSize;
            ps->startSizeZ = ps->startSize;
            ps->startSize3D = true;
        }
        ps->SetStartSizeX(ps->startSizeX() * targetScaleX);
    }
    Log::Info(Str("Target Scale X: ", targetScaleX));
}

}  // namespace wf
