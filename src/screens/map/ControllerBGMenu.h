#pragma once
// Picks the map's backdrop from the rows in view: park below level 50, the alley up to 99, winter
// from 100. The last row walked decides.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace wf {

class GameObject;
class RectTransform;

class ControllerBGMenu : public Component {
  public:
    Handle<GameObject> BG_Park;
    Handle<GameObject> BG_Alley;
    Handle<GameObject> BG_Winter;
    Handle<RectTransform> content;

    // Shows the backdrop for a level: 0 park, 1 alley, 2 winter.
    static int BackdropOf(int levelId) { return levelId < 50 ? 0 : levelId < 100 ? 1 : 2; }

    void FixedUpdate() override;

    static void RegisterType();
};

}  // namespace wf
