/*
 * Sets one progress dot from its place in the row and from how far the player has come. Init
 * derives Status from the index, hands it to the switcher as its state, then uses it to pick which
 * end mark to switch.
 */
#include "gameplay/hud/UISubLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/VisualStateSwitcher.h"

namespace wf {

void UISubLevel::RegisterType() {
    TypeRegistry::Global()
        .Register<UISubLevel>("UISubLevel")
        .Field("vsStatus", &UISubLevel::vsStatus)
        .Field("Status", &UISubLevel::Status)
        .Field("goactiveFirst", &UISubLevel::goactiveFirst)
        .Field("goactiveMid", &UISubLevel::goactiveMid)
        .Field("goactiveLast", &UISubLevel::goactiveLast);
}

void UISubLevel::Init(int totalsub, int subindex, int subindexActive) {
    // First is tested before Last, so the single dot of a one-part level, index 0 of 1, counts as
    // First.
    if (subindex == 0)
        Status = UISubLevelStatus::First;
    else if (subindex == totalsub - 1)
        Status = UISubLevelStatus::Last;
    if (VisualStateSwitcher* vs = vsStatus.Get()) vs->SetState(static_cast<int>(Status), true);
    // The active sub-level counts as reached too: with index 1 active, dots 0 and 1 are reached
    // and dot 2 is not.
    const bool reached = subindexActive >= subindex;
    if (Status == UISubLevelStatus::First) {
        if (GameObject* mark = goactiveFirst.Get()) mark->SetActive(reached);
    } else if (Status == UISubLevelStatus::Last) {
        if (GameObject* mark = goactiveLast.Get()) mark->SetActive(reached);
    }
}

}  // namespace wf
