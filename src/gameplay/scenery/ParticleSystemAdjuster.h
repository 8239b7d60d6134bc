#pragma once
// Widens a particle effect with its parent: an effect on a piece stretched by the level builder
// would otherwise keep the template's particle width.

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace wf {

class ParticleSystemAdjuster : public Component {
public:
    Handle<ParticleSystem> particleSystem;  // its own effect when the template names none
    Handle<GameObject> Parent;
    float targetScaleX = 1;

    // After the builder has scaled the parent.
    void Start() override;
};

}  // namespace wf
