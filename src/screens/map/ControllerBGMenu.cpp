/*
 * Switches the map between three backdrops on each fixed step, reading the levels of the active
 * rows under content and turning on the one backdrop that fits.
 */
#include "screens/map/ControllerBGMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "screens/map/GUILevelItem.h"

namespace wf {

void ControllerBGMenu::RegisterType() {
    TypeRegistry::Global()
        .Register<ControllerBGMenu>("ControllerBGMenu")
        .Field("BG_Park", &ControllerBGMenu::BG_Park)
        .Field("BG_Alley", &ControllerBGMenu::BG_Alley)
        .Field("BG_Winter", &ControllerBGMenu::BG_Winter)
        .Field("content", &ControllerBGMenu::content);
}

void ControllerBGMenu::FixedUpdate() {
    RectTransform* rows = content.Get();
    if (!rows) return;
    int backdrop = -1;
    for (GameObject* child : rows->gameObject().ChildObjects()) {
        if (!child->activeSelf()) continue;
        // Each active row overwrites the choice, so with rows 49 and 50 in that child order the
        // result is 1, the alley.
        if (auto* row = child->GetComponent<GUILevelItem>()) backdrop = BackdropOf(row->data.LevelID);
    }
    // With no active row the backdrops stay as they are.
    if (backdrop < 0) return;
    if (GameObject* g = BG_Park.Get()) g->SetActive(backdrop == 0);
    if (GameObject* g = BG_Alley.Get()) g->SetActive(backdrop == 1);
    if (GameObject* g = BG_Winter.Get()) g->SetActive(backdrop == 2);
}

}  // namespace wf
