/*
 * Turns diagram text into a map in ordered passes: templates become objects, then moving links,
 * base targets and ropes are connected by matching cell ids, and last come automatic bases and cut
 * lists. Build drives the passes, which hand their results on through the List members, where a
 * diagram object is paired with what was made from it. Pieces must exist before anything can be
 * connected to them, and ropes must be attached before AutoBase asks for their far ends. A content
 * error goes through Refuse, whose false return ends the passes.
 */
#include "level/builder/PuzzleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/builder/RopeBuilder.h"
#include "level/diagram/ContentLimits.h"
#include "level/diagram/ContentNumber.h"
#include "level/diagram/DiagramReader.h"
#include "level/diagram/MapCoordinates.h"
#include "level/diagram/PrefabKeywords.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/interactions/MoveBetweenPoints.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/Rope.h"
#include "puzzle/rope/RopeManager.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {
// PickCatVariant subtracts a fixed offset from a random draw to index these two arrays, so an
// array's length and the range of its draw have to change together.
const char* const kPlainCats[] = {"Cat", "Cat1", "Cat2"};
const char* const kSpecialCats[] = {"Cat_Alien",  "Cat_Dancer", "Cat_Fat",   "Cat_Guitar", "Cat_Rockets", "Cat_Shark",
                                    "Cat_SolidSnake", "Cat_Tiger", "Cat_Vampire", "Cat_Wing", "Cat_Bullet",
                                    "Cat_Crying", "Cat_Long", "Cat_Super", "Cat_Thief", "Cat_Witch"};

// Both ends count as inside, and nothing wraps at 360, so lo must not exceed hi.
bool InRange(float v, float lo, float hi) { return v >= lo && v <= hi; }

// A missing id reads as an empty string, so callers can compare it directly with a link's end.
std::string IdOf(const Mxobject& o) { return o.Id.value_or(""); }
}  // namespace

// Members may come in any order, and one that is absent leaves its field in out unchanged. An
// unknown member makes the result false but does not end the loop.
bool FieldCodec<Prefab_Metronic>::Read(const nlohmann::json& j, Prefab_Metronic& out, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected { \"gameObject\": template, \"stringValue\": name, \"onBase\": bool }");
        return false;
    }
    bool ok = true;
    for (auto& [key, value] : j.items()) {
        FieldPlace at(ctx, key);
        // The read stands to the left of "&& ok", so a member is still read after an earlier one
        // has failed.
        if (key == "gameObject") ok = FieldCodec<TemplateRef>::Read(value, out.gameObject, ctx) && ok;
        else if (key == "stringValue") ok = FieldCodec<std::string>::Read(value, out.stringValue, ctx) && ok;
        else if (key == "onBase") ok = FieldCodec<bool>::Read(value, out.onBase, ctx) && ok;
        else {
            ctx.Error(Str("unknown member \"", key, "\""));
            ok = false;
        }
    }
    return ok;
}

// atan2 gives -180 to 180 degrees, and negative results are shifted up by a full turn: b straight
// below a gives -90, returned as 270.
float PuzzleController::CalculateRotation(const GameObject& a, const GameObject& b) {
    Vec3 p = a.transform().position(), q = b.transform().position();
    float deg = std::atan2(q.y - p.y, q.x - p.x) * kRad2Deg;
    return deg < 0 ? deg + 360.0f : deg;
}

// Looked up on the map's own object at each call; callers test for null and go on without a
// referee.
LevelManager* PuzzleController::referee() const { return gameObject().GetComponent<LevelManager>(); }

Routine PuzzleController::SetupMap(Transform* parent, std::string mapText, std::string mapIdValue,
                                   std::function<void()> callback) {
    mapTextAsset = std::move(mapText);
    mapId = std::move(mapIdValue);
    Log::Info(Str("SetupMap: mapId: ", mapId));
    // The result of Build is not passed on: callback runs after a failed build as well, and
    // buildError is where it can tell the difference.
    Build(parent);
    co_await NextFrame{};
    if (callback) callback();
    co_await NextFrame{};
}

// Switches on the first background named after the map id and switches the others off, including
// later ones of the same name. An empty id leaves them as they are.
void PuzzleController::ChooseBackground() {
    if (mapId.empty()) return;
    bool matched = false;
    for (auto& h : List_Map) {
        if (GameObject* g = h.Get()) {
            bool on = !matched && g->name() == mapId;
            matched = matched || on;
            g->SetActive(on);
        }
    }
    // The loop has just switched every background off, so an id that names none of them falls back
    // to the first in the list.
    if (!matched && !List_Map.empty())
        if (GameObject* first = List_Map.front().Get()) first->SetActive(true);
}

// Swaps the generic cat entry for a randomly drawn variant, looked up by name in the same piece
// list.
const Prefab_Metronic* PuzzleController::PickCatVariant(const Prefab_Metronic& entry) const {
    const char* name;
    if (entry.stringValue == PrefabKeywords::SCat) {
        int r = Random::Range(4, 20);
        // Draws 4 to 19 become indexes 0 to 15: 4 gives Cat_Alien and 12 gives Cat_Vampire, which
        // also serves any index outside the array.
        int index = r - 4;
        name = index >= 0 && index < 16 ? kSpecialCats[index] : "Cat_Vampire";
    } else {
        int r = Random::Range(1, 4);
        name = kPlainCats[r - 1];
    }
    // With duplicate names the last entry wins. A variant the list does not have falls back to the
    // generic entry, so the result is never null.
    const Prefab_Metronic* found = nullptr;
    for (auto& e : Prefab_Metronic_List)
        if (e.stringValue == name) found = &e;
    return found ? found : &entry;
}

bool PuzzleController::Refuse(const Mxobject& obj, const std::string& why) {
    buildError_ = Str("cell ", obj.DisplayId(), ": ", why);
    return false;
}

// Makes the objects in diagram order and files them in the lists the later passes read. The tests
// are not exclusive: a rope is found by part of the prefab name, a piece by the whole name, and
// the link kinds by their own checks. Returning false leaves the rest of the diagram unread.
bool PuzzleController::CreatePieces(const std::vector<Mxobject>& objects, Transform* parent) {
    LevelManager* ref = referee();
    int pieces = 0, ropes = 0;
    // Counted before each is made, so that a map of ten thousand ropes stops at the first too many.
    auto onePieceMore = [&](const Mxobject& obj) {
        // Counting before comparing lets exactly kMaxPieces through; the next one is refused
        // before it is instantiated. Hooks, pieces and bases share this count, while ropes have
        // their own.
        if (++pieces <= ContentLimits::kMaxPieces) return true;
        return Refuse(obj, Str("one piece too many; a map holds at most ", ContentLimits::kMaxPieces,
                               " hooks, pieces and bases"));
    };
    for (const Mxobject& obj : objects) {
        // Everything filed in the lists has passed this test, which is why later passes
        // dereference Cell without checking it.
        if (!obj.Cell || !obj.Cell->Style) continue;
        const std::string prefab = obj.Prefab.value_or("");
        const Geometry geo = obj.Cell->Geometry.value_or(Geometry{});
        // An object without geometry is checked with the default values, and the check comes
        // before anything is made from it.
        if (auto problem = ContentLimits::GeometryProblem(geo)) return Refuse(obj, *problem);

        for (const Prefab_Metronic& rope : Prefab_Rope) {
            // An empty name would be found in every prefab string, so such entries are skipped.
            // There is no break: a prefab containing two rope names makes two ropes.
            if (rope.stringValue.empty() || prefab.find(rope.stringValue) == std::string::npos) continue;
            if (++ropes > ContentLimits::kMaxRopes)
                return Refuse(obj, Str("one rope too many; a map holds at most ", ContentLimits::kMaxRopes, " ropes"));
            GameObject* r = rope.gameObject.Instantiate(nullptr, Vec3{0, 0, 0});
            if (!r) continue;
            r->transform().SetParent(parent, true);
            templateUsed_[r->InstanceId()] = rope.gameObject.path;
            ListLines.push_back({obj, r});
            if (obj.HasHint()) ListLinesHint.push_back({obj, r});
        }
        if (PrefabKeywords::IsMovingLink(prefab)) ListMoving.push_back({obj, nullptr});

        if (PrefabKeywords::IsHook(prefab)) {
            // Hooks come from their own template instead of the piece list, but go into
            // ListMetronic like pieces, so that ropes and links can find them by id.
            if (!onePieceMore(obj)) return false;
            if (GameObject* hook = Prefab_hook.Instantiate(parent)) {
                hook->transform().SetLocalPosition(MapCoordinates::HookPosition(geo));
                templateUsed_[hook->InstanceId()] = Prefab_hook.path;
                ListMetronic.push_back({obj, hook});
            }
        } else {
            for (const Prefab_Metronic& entry : Prefab_Metronic_List) {
                if (entry.stringValue != prefab) continue;
                // A missing or blank rope_cut leaves the referee's count untouched. Anything else
                // must be a whole number, even on a map without a referee.
                if (prefab == PrefabKeywords::Drain && obj.Rope_cut && !ContentNumber::Trim(*obj.Rope_cut).empty()) {
                    int cuts = 0;
                    if (!ContentNumber::ParseWhole(*obj.Rope_cut, cuts))
                        return Refuse(obj, Str("rope_cut \"", *obj.Rope_cut, "\" is not a whole number"));
                    if (ref) ref->CountDownDrain = cuts;
                }
                // From here on the drawn variant decides both the template and the onBase flag;
                // the generic entry's flag no longer counts.
                const Prefab_Metronic* used = &entry;
                if (prefab == PrefabKeywords::Cat || prefab == PrefabKeywords::SCat) used = PickCatVariant(entry);
                float rotation = 0;
                if (!MapCoordinates::StyleRotation(obj.Cell->Style, rotation)) {
                    Log::Warning(Str("cell ", obj.DisplayId(), ": the rotation in its style does not parse; ignored"));
                    // A bad rotation costs only the turn, while a bad scale just below stops the
                    // build. The reset discards whatever the failed parse may have left.
                    rotation = 0;
                }
                float s = 1;
                if (!MapCoordinates::ScaleFactor(obj.Scale, s))
                    return Refuse(obj, Str("scale \"", obj.Scale.value_or(""), "\" is not a decimal number"));
                // The size is judged from geometry and scale together, before the piece is counted
                // or made.
                if (auto problem = ContentLimits::SizeProblem(geo, s)) return Refuse(obj, *problem);
                if (!onePieceMore(obj)) return false;
                GameObject* piece = used->gameObject.Instantiate(parent);
                if (!piece) continue;
                piece->transform().SetLocalPosition(MapCoordinates::PiecePosition(geo));
                piece->transform().SetLocalScale(MapCoordinates::PieceScale(geo, s));
                if (MapCoordinates::RotationApplies(rotation)) piece->transform().SetLocalRotationZ(rotation);
                ListMetronic.push_back({obj, piece});
                if (used->onBase) ListMetBase.push_back({obj, piece});
                templateUsed_[piece->InstanceId()] = used->gameObject.path;
            }
        }
        // Bases are filed in ListBase and not in ListMetronic, so ropes and moving links, which
        // search the latter, do not attach to them.
        if (PrefabKeywords::IsBase(prefab)) {
            if (!onePieceMore(obj)) return false;
            if (GameObject* base = Prefab_Base.Instantiate(parent)) {
                base->transform().SetLocalPosition(MapCoordinates::PiecePosition(geo));
                templateUsed_[base->InstanceId()] = Prefab_Base.path;
                ListBase.push_back({obj, base});
            }
        }
        if (PrefabKeywords::IsBaseTarget(prefab)) ListBaseTarget.push_back(obj);
        if (PrefabKeywords::IsBaseCut(prefab)) ListBaseCut.push_back(obj);
    }
    return true;
}

// The link's source is the piece that moves and its target is where it goes. Links with a missing
// end, an unmatched id or a source without MoveBetweenPoints are skipped, but a missing or bad
// speed on the source stops the build.
bool PuzzleController::WireMovingLinks() {
    for (auto& link : ListMoving) {
        const auto& cell = *link.MxObj.Cell;
        if (!cell.Source || !cell.Target) {
            Log::Info("Error: Source or Target of Moving Line is null");
            continue;
        }
        GameObject* mover = nullptr;
        GameObject* destination = nullptr;
        const Mxobject* moverObj = nullptr;
        // The search runs to the end of the list, so with duplicate ids the last piece wins.
        for (auto& m : ListMetronic) {
            if (IdOf(m.MxObj) == *cell.Source) {
                mover = m.gameObject.Get();
                // Points into ListMetronic, which must not grow while the pointer is in use; this
                // pass adds nothing to it.
                moverObj = &m.MxObj;
            }
            if (IdOf(m.MxObj) == *cell.Target) destination = m.gameObject.Get();
        }
        if (!mover || !destination) continue;
        auto* moving = mover->GetComponentInChildren<MoveBetweenPoints>(true);
        if (!moving) continue;
        float speed = 0;
        if (!moverObj->Speed || !ContentNumber::ParseDecimal(*moverObj->Speed, speed))
            return Refuse(*moverObj, Str("speed \"", moverObj->Speed.value_or(""), "\" is not a decimal number"));
        if (auto problem = ContentLimits::SpeedProblem(speed)) return Refuse(*moverObj, *problem);
        // The target's world position is read once, here, so the pieces must already be placed; a
        // destination that moves later is not followed.
        moving->endPos = destination->transform().position();
        moving->speed = speed;
        moving->isMoving = true;
    }
    return true;
}

// Ties a base's joint to the body of the piece at the far end of its link. When several links
// leave one base, the last match replaces the earlier ones.
void PuzzleController::WireBaseTargets() {
    for (auto& base : ListBase) {
        for (const Mxobject& link : ListBaseTarget) {
            const auto& cell = *link.Cell;
            if (!cell.Source || !cell.Target) {
                Log::Info(
                    "Error BaseTarget not connect --  Lỗi chưa nối dây target cho Base -- Kiểm tra lại xem dây "
                    "BaseTarget đã liên kết đúng hay chưa");
                continue;
            }
            if (*cell.Source != IdOf(base.MxObj)) continue;
            GameObject* b = base.gameObject.Get();
            auto* joint = b ? b->GetComponentInChildren<DistanceJoint2D>(true) : nullptr;
            if (!joint) continue;
            for (auto& m : ListMetronic)
                if (IdOf(m.MxObj) == *cell.Target && m.gameObject)
                    joint->connectedBody.Reset(m.gameObject->GetComponent<Rigidbody2D>());
        }
    }
}

// Hangs each rope between the pieces its link names, checks the planned segments against both
// limits, and only then lets RopeBuilder update it. One rope over a limit ends the build.
bool PuzzleController::AttachRopes() {
    // Summed as a double, so a very large total is compared with the limit instead of overflowing
    // an int.
    double segments = 0;
    for (auto& line : ListLines) {
        GameObject* ropeObject = line.gameObject.Get();
        Rope* rope = ropeObject ? ropeObject->GetComponent<Rope>() : nullptr;
        if (!rope) continue;
        const auto& cell = *line.MxObj.Cell;
        for (auto& m : ListMetronic) {
            GameObject* piece = m.gameObject.Get();
            if (!piece) continue;
            Vec3 p = piece->transform().position();
            if (cell.Source && IdOf(m.MxObj) == *cell.Source) {
                rope->FirstHang.Reset(piece->GetComponent<Rigidbody2D>());
                // List order decides which end is met first, so both branches make room for the
                // nodes before writing their own.
                if (rope->nodes.empty()) rope->nodes.resize(2);
                rope->nodes[0] = p;
                rope->FirstSegmentConnectionAnchor = p.xy();
            }
            // A separate test rather than an else, because a link may name the same piece at both
            // ends.
            if (cell.Target && IdOf(m.MxObj) == *cell.Target) {
                rope->LastHang.Reset(piece->GetComponent<Rigidbody2D>());
                if (rope->nodes.size() < 2) rope->nodes.resize(2);
                rope->nodes[1] = p;
                rope->LastSegmentConnectionAnchor = p.xy();
            }
        }
        // Planned only after the loop has set the ends, since the plan is made from the rope
        // itself.
        const double planned = RopeBuilder::PlannedSegments(*rope);
        if (planned > ContentLimits::kMaxSegmentsPerRope)
            return Refuse(line.MxObj, Str("the rope would need ", planned, " segments; a rope has at most ",
                                          ContentLimits::kMaxSegmentsPerRope));
        segments += planned;
        if (segments > ContentLimits::kMaxSegmentsPerMap)
            return Refuse(line.MxObj, Str("with this rope the map's ropes would need ", segments,
                                          " segments; a map has at most ", ContentLimits::kMaxSegmentsPerMap));
        RopeBuilder::UpdateRope(*rope);
    }
    return true;
}

// Returns the object on the rope's other end, seen from piece. The result is null when there is no
// rope, when the other end has no body, or when both ends hang on piece itself, so callers have to
// test it.
GameObject* PuzzleController::FarEnd(const GameObject& piece, const RopeParent& ropeParent) const {
    Rope* rope = ropeParent.MyRope.Get();
    if (!rope) rope = ropeParent.GetComponent<Rope>();
    if (!rope) return nullptr;
    Rigidbody2D* first = rope->FirstHang.Get();
    Rigidbody2D* last = rope->LastHang.Get();
    if (first && &first->gameObject() != &piece) return &first->gameObject();
    if (last && &last->gameObject() != &piece) return &last->gameObject();
    return nullptr;
}

// Puts a base beside each onBase piece that its ropes pull sideways, on the side opposite the
// pull. It works in two stages: all bases are made first, then the referee reloads once and each
// base's cut list is filled.
void PuzzleController::AutoBase(Transform* parent) {
    for (auto& entry : ListMetBase) {
        GameObject* p = entry.gameObject.Get();
        if (!p) continue;
        Log::Info(Str("objectname: ", p->name()));
        auto* piece = p->GetComponent<MyObjectBehaviour>();
        if (!piece || piece->MyListRopes.size() < 2) continue;

        std::vector<GameObject*> ends;
        for (auto& r : piece->MyListRopes)
            if (RopeParent* rp = r.Get())
                if (GameObject* end = FarEnd(*p, *rp)) ends.push_back(end);
        auto angle = [&](GameObject* e) { return CalculateRotation(*p, *e); };
        // Ropes close to straight up (90) or straight down (270) say nothing about a sideways pull
        // and are dropped. The upper band, 75 to 115, is wider than the lower one, 255 to 285.
        ends.erase(std::remove_if(ends.begin(), ends.end(),
                                  [&](GameObject* e) {
                                      float a = angle(e);
                                      return InRange(a, 75, 115) || InRange(a, 255, 285);
                                  }),
                   ends.end());
        if (ends.size() >= 2) {
            // Ropes pulling in opposite directions cancel out; compare each end with every
            // other entry of a shrinking copy, as the levels were tuned with.
            std::vector<GameObject*> copy = ends, paired;
            for (GameObject* e : ends) {
                float r = angle(e);
                if (copy.size() < 2) continue;
                // Entry 0 is never compared. Each compared entry is erased while the index still
                // advances, so one pass looks at every other entry and leaves fewer for the next
                // end. With ends at 10, 190 and 50 degrees, the first pass pairs 10 with 190, and
                // 50 alone remains to set the direction.
                for (size_t index = 1; index < copy.size(); ++index) {
                    float t = angle(copy[index]);
                    // An end counts as opposite within 30 degrees of r + 180: for r = 10 the
                    // window is 160 to 220, so 190 fits.
                    float lo = r + 180 - 30, hi = r + 180 + 30;
                    if (lo > 360) lo -= 360;
                    if (hi > 360) hi -= 360;
                    if (lo <= t && t <= hi) {
                        paired.push_back(e);
                        paired.push_back(copy[index]);
                    }
                    copy.erase(copy.begin() + static_cast<long>(index));
                }
            }
            // The same end can be in paired more than once, so each is looked up again and skipped
            // if it has already gone.
            for (GameObject* g : paired) {
                auto it = std::find(ends.begin(), ends.end(), g);
                if (it != ends.end()) ends.erase(it);
            }
        }
        if (ends.empty()) continue;
        float a;
        if (ends.size() == 1) {
            a = angle(ends.front());
        } else {
            // The pull is taken halfway between the smallest and largest angle, not as an average:
            // 20, 30 and 60 give 40.
            float lo = angle(ends.front()), hi = lo;
            for (GameObject* e : ends) {
                lo = std::min(lo, angle(e));
                hi = std::max(hi, angle(e));
            }
            a = lo + (hi - lo) * 0.5f;
        }
        // The base goes opposite the pull: ends at 30 and 60 give a = 45 and b = 225, so it sits
        // below and to the left.
        float b = a + 180;
        if (b > 360) b -= 360;
        // A pull that is mostly downward would put the base above the piece; a = 270 gives b = 90,
        // and no base is made.
        if (b > 45 && b < 135) continue;
        // Cosine and sine form a unit vector, so the base's centre is one world unit from the
        // piece.
        Vec3 at = p->transform().position() + Vec3{std::cos(b * kDeg2Rad), std::sin(b * kDeg2Rad), 0};
        GameObject* base = Prefab_Base.Instantiate(nullptr, at);
        if (!base) continue;
        base->transform().SetParent(parent, true);
        if (auto* joint = base->GetComponentInChildren<DistanceJoint2D>(true))
            joint->connectedBody.Reset(p->GetComponent<Rigidbody2D>());
        ListAutoBase.emplace_back(base);
    }
    // The referee's lists were made just before; without bases there is nothing to add to them.
    if (ListAutoBase.empty()) return;
    if (LevelManager* ref = referee()) ref->ReloadObj();
    RopeManager* manager = gameObject().GetComponent<RopeManager>();
    if (!manager) return;
    for (auto& baseHandle : ListAutoBase) {
        GameObject* base = baseHandle.Get();
        auto* joint = base ? base->GetComponentInChildren<DistanceJoint2D>(true) : nullptr;
        if (!joint) continue;
        for (JoinData& data : manager->LisDistanceJoin) {
            // The joint identifies the base's own entry in the rope manager's list; a base without
            // an entry gets no cut list.
            if (data.DistanceJoint != joint) continue;
            Rigidbody2D* held = joint->connectedBody.Get();
            BaseForCut(data, held ? &held->gameObject() : nullptr);
        }
    }
}

// Adds the ropes of the held piece to the base's list, then climbs to any piece hanging almost
// straight above it and does the same there. Hooks end the climb. The way back down reads as 255
// to 295 degrees, outside the climbing band, and depth caps the recursion in any case.
void PuzzleController::BaseForCut(JoinData& base, GameObject* met, int depth) {
    if (!met || depth > 64) return;
    auto* piece = met->GetComponent<MyObjectBehaviour>();
    if (!piece) return;
    std::vector<GameObject*> ends;
    for (auto& r : piece->MyListRopes)
        if (RopeParent* rp = r.Get()) ends.push_back(FarEnd(*met, *rp));
    for (auto& r : piece->MyListRopes) base.ListRopeParent.push_back(r);
    for (GameObject* end : ends) {
        // FarEnd may have returned null, and those entries were kept in ends, so the test belongs
        // here.
        if (!end || end->CompareTag("Hook")) continue;
        if (InRange(CalculateRotation(*met, *end), 75, 115)) BaseForCut(base, end, depth + 1);
    }
}

// For a base with a drawn cut link, adds the ropes touching the linked piece to the entry of the
// base's joint. Unlike BaseForCut it stays with that one piece and does not climb further.
void PuzzleController::WireBaseCuts() {
    RopeManager* manager = gameObject().GetComponent<RopeManager>();
    for (auto& base : ListBase) {
        for (const Mxobject& link : ListBaseCut) {
            Log::Info("Da vao foreach 1");
            const auto& cell = *link.Cell;
            if (!cell.Source || !cell.Target) {
                Log::Info(
                    "Error BaseCut not connect --  Lỗi chưa nối dây Cut cho Base -- Kiểm tra lại xem dây BaseCut "
                    "đã liên kết đúng hay chưa");
                continue;
            }
            if (*cell.Source != IdOf(base.MxObj)) continue;
            GameObject* b = base.gameObject.Get();
            auto* joint = b ? b->GetComponentInChildren<DistanceJoint2D>(true) : nullptr;
            for (auto& m : ListMetronic) {
                if (IdOf(m.MxObj) != *cell.Target) continue;
                Log::Info("Da vao foreach 2");
                if (!manager) continue;
                for (JoinData& data : manager->LisDistanceJoin) {
                    Log::Info("Da vao foreach 3");
                    if (!joint || data.DistanceJoint != joint) continue;
                    for (auto& line : ListLines) {
                        Log::Info("Da vao foreach 4");
                        const auto& lc = *line.MxObj.Cell;
                        // A rope counts whichever end is on the piece, since links may be drawn in
                        // either direction.
                        bool touches = (lc.Source && *lc.Source == IdOf(m.MxObj)) ||
                                       (lc.Target && *lc.Target == IdOf(m.MxObj));
                        if (touches && line.gameObject)
                            if (auto* rp = line.gameObject->GetComponent<RopeParent>())
                                data.ListRopeParent.emplace_back(rp);
                    }
                }
            }
        }
    }
}

// Orders the hint ropes by their numbers, taking 1, 2, 3 and so on up to the count of hint ropes.
// Numbers 1, 2 and 5 make that count three, so 1 and 2 are listed and 5 is not reached.
void PuzzleController::FillHint() {
    auto* hint = gameObject().GetComponent<HintCutRope>();
    if (!hint) {
        // Without a holder the order has nowhere to go; the map plays without a hint.
        Log::Info("Không tồn tại ");
        return;
    }
    hint->listRope.clear();
    // Taken before the loop, because entries are erased as they are placed.
    const int n = static_cast<int>(ListLinesHint.size());
    for (int k = 1; k <= n; ++k) {
        auto it = std::find_if(ListLinesHint.begin(), ListLinesHint.end(),
                               [&](const AddressLinkMetronic& e) { return e.MxObj.HintNumber().value_or(0) == k; });
        if (it == ListLinesHint.end()) continue;
        if (GameObject* ropeObject = it->gameObject.Get())
            if (auto* rp = ropeObject->GetComponent<RopeParent>()) hint->listRope.emplace_back(rp);
        // Erasing the placed entry leaves a second one with the same number behind; as k moves on,
        // it is not used.
        ListLinesHint.erase(it);
    }
}

// Runs the passes in the order their data requires and stops at the first that fails. The
// background is chosen before the diagram is read, so it is set even when reading fails.
bool PuzzleController::Build(Transform* parent) {
    buildError_.clear();
    ChooseBackground();
    LevelManager* ref = referee();
    auto result = DiagramReader::LoadDiagramWithContent(mapTextAsset, mapId.empty() ? "diagram" : mapId);
    bool ok = result.File && result.File->Diagram && result.File->Diagram->GraphModel &&
              result.File->Diagram->GraphModel->Root;
    if (!ok) {
        buildError_ = result.Error.empty() ? "the diagram has no model" : result.Error;
    } else {
        if (ref) {
            ref->SetDeepAnimal();
            ref->ReloadObj();
        }
        // This reference points into result, which therefore has to stay alive through
        // CreatePieces; the lists keep their own copies of the objects.
        const auto& objects = result.File->Diagram->GraphModel->Root->Objs;
        ok = CreatePieces(objects, parent) && WireMovingLinks();
        if (ok) WireBaseTargets();
        ok = ok && AttachRopes();
        if (ok) {
            if (ref) {
                // This second reload sees the finished pieces and attached ropes, which the one
                // before CreatePieces could not. AutoBase reloads again only if it has added
                // bases.
                ref->SetDeepAnimal();
                ref->ReloadObj();
            }
            AutoBase(parent);
            WireBaseCuts();
            Log::Info("End Parse");
        }
    }
    if (!ok) Log::Error(Str("Map \"", mapId, "\" was not built: ", buildError_));
    // Runs after a failed build too, so the hint holder's previous order is cleared either way.
    FillHint();
    return ok;
}

const std::string& PuzzleController::TemplateUsed(const GameObject& piece) const {
    // Static, so the returned reference stays valid for an object that has no record.
    static const std::string none;
    auto it = templateUsed_.find(piece.InstanceId());
    return it == templateUsed_.end() ? none : it->second;
}

// Deactivates the tagged pieces without removing them, so the list keeps its entries.
void PuzzleController::UnActiveBat() {
    for (auto& m : ListMetronic)
        if (GameObject* g = m.gameObject.Get())
            if (g->CompareTag("BatFly")) g->SetActive(false);
}

}  // namespace wf
