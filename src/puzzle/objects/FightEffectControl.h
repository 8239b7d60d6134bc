#pragma once
// A fight picture shown while a piece fights an opponent of one variety.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "puzzle/objects/SpecificName.h"

namespace wf {

class FightEffectControl : public Component {
public:
    SpecificName MyType = SpecificName::None;
    Handle<GameObject> Effect;

    void PlayAnim(bool isActive) {
        if (GameObject* fx = Effect.Get()) fx->SetActive(isActive);
    }
};

}  // namespace wf
