/*
 * Keeps the newest rope manager reachable and switches off the joints that a cut rope releases.
 */
#include "puzzle/rope/RopeManager.h"

#include "engine/physics/DistanceJoint2D.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {
Handle<RopeManager> g_last;
}

RopeManager* RopeManager::Instance() { return g_last.Get(); }

void RopeManager::Awake() { g_last.Reset(this); }

void RopeManager::OnRopeCallBack(RopeParent* rope) {
    // Goes on after a match, since one rope may be listed under several joints.
    for (JoinData& data : LisDistanceJoin) {
        if (!data.Contains(rope)) continue;
        if (DistanceJoint2D* joint = data.DistanceJoint.Get()) joint->gameObject().SetActive(false);
    }
}

}  // namespace wf
