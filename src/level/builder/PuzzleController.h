#pragma once
// Builds one sub-level map from its diagram: pieces from their templates at the diagram's
// position, size and rotation, hooks, ropes, explicit and automatic bases, moving links, and the
// hint order. Sits on the map next to its referee, rope manager and hint holder.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "level/builder/AddressLinkMetronic.h"
#include "level/builder/Prefab_Metronic.h"

namespace wf {

class Transform;
class LevelManager;
class HintCutRope;
class RopeManager;
struct JoinData;

class PuzzleController : public Component {
public:
    TemplateRef Prefab_hook;
    TemplateRef Prefab_Base;
    std::vector<Handle<GameObject>> List_Map;
    std::vector<Prefab_Metronic> Prefab_Metronic_List;
    std::vector<Prefab_Metronic> Prefab_Rope;

    std::string mapTextAsset;
    std::string mapId;
    std::vector<AddressLinkMetronic> ListMetronic;
    std::vector<AddressLinkMetronic> ListMetBase;
    std::vector<AddressLinkMetronic> ListLines;
    std::vector<AddressLinkMetronic> ListLinesHint;
    std::vector<AddressLinkMetronic> ListBase;
    std::vector<AddressLinkMetronic> ListMoving;
    std::vector<Mxobject> ListBaseTarget;
    std::vector<Mxobject> ListBaseCut;
    // The automatic bases, in the order they were made.
    std::vector<Handle<GameObject>> ListAutoBase;

    // Stores the diagram text and map id, builds the map under parent, then calls callback and
    // waits one more frame. A content error is logged and left in buildError.
    Routine SetupMap(Transform* parent, std::string mapText, std::string mapIdValue,
                     std::function<void()> callback = nullptr);
    // The whole build in one call (SetupMap runs it and then waits a frame). False on a content
    // error: the diagram could not be read, a number in it does not parse or is out of range, or
    // the map asks for more than ContentLimits allows.
    bool Build(Transform* parent);
    const std::string& MapId() const { return mapId; }
    // The error that stopped the last build, empty when it succeeded.
    const std::string& buildError() const { return buildError_; }
    void UnActiveBat();
    // The template each created hook, piece, rope or base really came from (after the random cat draw).
    const std::string& TemplateUsed(const GameObject& piece) const;

    // Direction of b seen from a, degrees counter-clockwise from +x in [0, 360).
    static float CalculateRotation(const GameObject& a, const GameObject& b);

private:
    void ChooseBackground();
    bool CreatePieces(const std::vector<Mxobject>& objects, Transform* parent);
    bool WireMovingLinks();
    void WireBaseTargets();
    bool AttachRopes();
    // Sets buildError to the cell and why; false, for returning at once.
    bool Refuse(const Mxobject& obj, const std::string& why);
    void AutoBase(Transform* parent);
    void BaseForCut(JoinData& base, GameObject* met, int depth = 0);
    void WireBaseCuts();
    void FillHint();
    const Prefab_Metronic* PickCatVariant(const Prefab_Metronic& entry) const;
    GameObject* FarEnd(const GameObject& piece, const class RopeParent& rope) const;

    LevelManager* referee() const;
    std::string buildError_;

    std::map<uint64_t, std::string> templateUsed_;
};

}  // namespace wf
