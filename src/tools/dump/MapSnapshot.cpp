/*
 * Turns a built map into one JSON object by walking the controller's lists and reading the scene
 * objects behind them. Of first maps scene pointers back to diagram ids, so that joints, hint
 * entries and ropes can be named by the ids the designer gave them. The hint list is walked before
 * the ropes, because each rope also reports its place in it. The ordered JSON type keeps keys in
 * the order they are written here, so two dumps can be compared line by line.
 */
#include "tools/dump/MapSnapshot.h"

#include <filesystem>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/builder/PuzzleController.h"
#include "level/diagram/ContentNumber.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/rope/RopeManager.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {
using json = nlohmann::ordered_json;

// A missing value becomes null, so it stays distinct from an empty string.
json Text(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

// Keeps only the last path part, extension included: "a/b/Rope.x" gives "Rope.x".
std::string TemplateName(const std::string& path) {
    return path.empty() ? std::string() : std::filesystem::path(path).filename().string();
}

json Point(Vec3 p) { return json::array({p.x, p.y}); }
}  // namespace

json MapSnapshot::Of(const PuzzleController& pc) {
    // Who is who: scene objects back to their diagram ids.
    std::map<const GameObject*, std::string> pieceIds;
    // Both maps are keyed by address, so they are good only while the map stands. An entry without
    // a diagram id is stored as "", and a lookup then gives "" rather than null.
    for (auto& m : pc.ListMetronic)
        if (m.gameObject) pieceIds[m.gameObject.Get()] = m.MxObj.Id.value_or("");
    std::map<const RopeParent*, std::string> ropeIds;
    for (auto& l : pc.ListLines)
        if (l.gameObject)
            if (auto* rp = l.gameObject->GetComponent<RopeParent>()) ropeIds[rp] = l.MxObj.Id.value_or("");
    // Gives the id of the piece at the far end of a joint. Null covers three cases: no joint, a
    // joint with no connected body, and a body whose object is not in ListMetronic.
    auto heldBy = [&](const DistanceJoint2D* joint) -> json {
        if (!joint) return nullptr;
        Rigidbody2D* body = joint->connectedBody.Get();
        if (!body) return nullptr;
        auto it = pieceIds.find(&body->gameObject());
        return it == pieceIds.end() ? json(nullptr) : json(it->second);
    };

    json pieces = json::array();
    // Entries whose object is gone are left out, so the array can be shorter than the list. Scale
    // and rotation are the local values, unlike the position.
    for (auto& m : pc.ListMetronic) {
        GameObject* g = m.gameObject.Get();
        if (!g) continue;
        auto* piece = g->GetComponent<MyObjectBehaviour>();
        Vec3 p = g->transform().position();
        pieces.push_back({{"id", Text(m.MxObj.Id)},
                          {"prefab", Text(m.MxObj.Prefab)},
                          {"template", TemplateName(pc.TemplateUsed(*g))},
                          {"tag", g->tag()},
                          {"type", piece ? json(EnumToString(piece->MyType)) : json(nullptr)},
                          {"name", piece ? json(EnumToString(piece->MyName)) : json(nullptr)},
                          {"x", p.x},
                          {"y", p.y},
                          {"scaleX", g->transform().localScale().x},
                          {"scaleY", g->transform().localScale().y},
                          {"rotation", g->transform().localRotationZ()}});
    }

    json bases = json::array();
    auto addBase = [&](GameObject* b, json id, bool automatic) {
        if (!b) return;
        Vec3 p = b->transform().position();
        bases.push_back({{"id", id},
                         {"automatic", automatic},
                         {"x", p.x},
                         {"y", p.y},
                         {"connectedTo", heldBy(b->GetComponentInChildren<DistanceJoint2D>(true))}});
    };
    for (auto& b : pc.ListBase) addBase(b.gameObject.Get(), Text(b.MxObj.Id), false);
    // ListAutoBase holds bare objects with no diagram cell behind them, hence the null id.
    for (auto& b : pc.ListAutoBase) addBase(b.Get(), nullptr, true);

    json hint = json::array();
    std::map<const RopeParent*, int> hintPosition;
    if (auto* holder = pc.GetComponent<HintCutRope>()) {
        int position = 1;
        // The position also advances over empty entries. For A, empty, B the hint array is [A, B],
        // yet B's rope reports 3, its place in listRope.
        for (auto& r : holder->listRope) {
            if (RopeParent* rp = r.Get()) {
                // The count test comes first because operator[] on an unknown rope would add an
                // empty id to the map.
                hint.push_back(ropeIds.count(rp) ? json(ropeIds[rp]) : json(nullptr));
                hintPosition[rp] = position;
            }
            ++position;
        }
    }

    json ropes = json::array();
    for (auto& l : pc.ListLines) {
        GameObject* g = l.gameObject.Get();
        if (!g) continue;
        auto* rp = g->GetComponent<RopeParent>();
        // The rope object's children are its segments; the ends are the first and last child in
        // child order, or null for a rope without children.
        const auto& children = g->transform().children();
        json first = children.empty() ? json(nullptr) : Point(children.front()->position());
        json last = children.empty() ? json(nullptr) : Point(children.back()->position());
        ropes.push_back({{"id", Text(l.MxObj.Id)},
                         {"template", TemplateName(pc.TemplateUsed(*g))},
                         {"source", Text(l.MxObj.Cell->Source)},
                         {"target", Text(l.MxObj.Cell->Target)},
                         {"segments", children.size()},
                         {"firstSegment", first},
                         {"lastSegment", last},
                         {"hint", rp && hintPosition.count(rp) ? json(hintPosition[rp]) : json(nullptr)}});
    }

    json moving = json::array();
    for (auto& m : pc.ListMoving) {
        json speed = nullptr;
        // The speed is written on the mover's cell, not on the link, so it is looked up by the
        // link's source id. It stays null when no piece matches or the text does not parse; if
        // several match, the last one counts.
        for (auto& piece : pc.ListMetronic) {
            float v = 0;
            if (m.MxObj.Cell->Source && piece.MxObj.Id == *m.MxObj.Cell->Source && piece.MxObj.Speed &&
                ContentNumber::ParseDecimal(*piece.MxObj.Speed, v))
                speed = v;
        }
        moving.push_back({{"id", Text(m.MxObj.Id)},
                          {"mover", Text(m.MxObj.Cell->Source)},
                          {"destination", Text(m.MxObj.Cell->Target)},
                          {"speed", speed}});
    }

    json joinData = json::array();
    if (auto* manager = pc.GetComponent<RopeManager>()) {
        // A manager that is absent leaves joinData an empty array, and empty rope references are
        // dropped from a joint's list.
        for (const JoinData& data : manager->LisDistanceJoin) {
            json released = json::array();
            for (auto& r : data.ListRopeParent)
                if (RopeParent* rp = r.Get()) released.push_back(ropeIds.count(rp) ? json(ropeIds[rp]) : json(nullptr));
            joinData.push_back({{"holds", heldBy(data.DistanceJoint.Get())}, {"ropes", released}});
        }
    }

    return {{"pieces", pieces}, {"bases", bases}, {"ropes", ropes}, {"moving", moving},
            {"hint", hint},     {"joinData", joinData}};
}

}  // namespace wf
