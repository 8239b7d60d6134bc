#pragma once
// The cage booster's highlights: dims the map and rings every bad dog and bat that may be caged.
// One per gameplay scene; markers are pooled under the manager.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TemplateLibrary.h"

namespace wf {

class GameObject;
class HighLineBehaviour;

class HighLineManager : public Component {
public:
    TemplateRef HighLineGoPreFabs;  // one marker
    Handle<GameObject> BG;          // the dimming over the map
    std::vector<Handle<HighLineBehaviour>> ListHighLineGo;

    // The manager of the loaded gameplay scene, or nullptr.
    static HighLineManager* Current();

    // Shows the dimming and one marker per target, growing over it.
    void SetOnHighLine(const std::vector<GameObject*>& listTarget);
    // Hides the dimming and returns every marker to the pool.
    void SetOffHighLine();

    void Awake() override;
    void OnDestroy() override;

private:
    HighLineBehaviour* MakeMarker();
};

}  // namespace wf
