/*
 * Combines the enabled groups met on the way from an object up to its root, multiplying alphas and
 * and-ing flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace wf {

void CanvasGroup::Register() {
    TypeRegistry::Global()
        .Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect e;
    for (const GameObject* g = &object; g; g = g->ParentObject()) {
        auto* group = g->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        e.alpha *= group->alpha;
        e.interactable = e.interactable && group->interactable;
        e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
        // Checked after the group itself is applied: 0.5 under 0.5 gives 0.25, but 0.5 when the
        // lower one ignores its parents. Disabled groups never stop the walk.
        if (group->ignoreParentGroups) break;
    }
    return e;
}

}  // namespace wf
