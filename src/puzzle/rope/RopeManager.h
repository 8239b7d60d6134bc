#pragma once
// The map's registry of distance joints and the ropes that release them.

#include <vector>

#include "engine/core/Component.h"
#include "puzzle/rope/JoinData.h"

namespace wf {

class RopeParent;

class RopeManager : public Component {
public:
    // The last rope manager created; absent once it is destroyed.
    static RopeManager* Instance();

    std::vector<JoinData> LisDistanceJoin;

    // Switches off (deactivates the object of) every distance joint this rope releases.
    void OnRopeCallBack(RopeParent* rope);

    void Awake() override;
};

}  // namespace wf
