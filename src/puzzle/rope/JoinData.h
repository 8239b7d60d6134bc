#pragma once
// One distance joint of a map (a base holding a piece) and the ropes whose cut releases it.

#include <vector>

#include "engine/core/Object.h"

namespace wf {

class DistanceJoint2D;
class RopeParent;

struct JoinData {
    Handle<DistanceJoint2D> DistanceJoint;
    std::vector<Handle<RopeParent>> ListRopeParent;
    bool Contains(const RopeParent* rope) const {
        for (auto& r : ListRopeParent)
            if (r == rope) return true;
        return false;
    }
};

}  // namespace wf
