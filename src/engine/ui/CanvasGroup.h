#pragma once
// Fades and locks a whole subtree: alpha multiplies into every element below, and interactable and
// blocksRaycasts must hold for every group above (up to one that ignores its parents).

#include "engine/core/Component.h"

namespace wf {

class GameObject;

class CanvasGroup : public Component {
  public:
    static void Register();

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of every enabled group on the object and above it.
    static Effect EffectOn(const GameObject& object);
};

}  // namespace wf
