/*
 * Referees one sub-level: it gathers the pieces and the ropes holding them, follows them as they
 * are cut and land, and sends one verdict. ReloadObj and SetDeepAnimal fill ListAllObject, which
 * Init then walks to start an attempt. Cut and landing callbacks move pieces through the dropping
 * and landed lists into Check, which leads through the scans and CheckCondition to a delayed
 * Process. The last chance can hold this flow: verdicts and the cat's exit are noted meanwhile and
 * taken up by ReleaseLastChance. Boosters share currentSkillPlaying, which EndSkill clears.
 */
#include "puzzle/referee/LevelManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "player/UserDataService.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/boosters/BoosterRoutines.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/boosters/SkillManager.h"
#include "puzzle/cutting/CutterTutorial.h"
#include "puzzle/interactions/MoveBetweenPoints.h"
#include "puzzle/interactions/TriggerRules.h"
#include "puzzle/movement/ExitPerformance.h"
#include "framework/core/Utils.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/referee/RefereeScans.h"
#include "puzzle/referee/RefereeSequences.h"
#include "puzzle/referee/MapQuery.h"
#include "puzzle/rope/Rope.h"
#include "puzzle/rope/RopeManager.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {

// The assigned manager wins over one on the map object; the result may be null, and ReloadObj then
// skips the distance joints.
RopeManager* LevelManager::ropeManager() const {
    if (RopeManager* m = RopeManager_.Get()) return m;
    return gameObject().GetComponent<RopeManager>();
}

namespace {
// What the rope scan needs from a map, found in one walk over it: the pieces, the ropes with the
// hinges under each, and the distance joints, each switched on relative to the map.
struct MapParts {
    std::vector<MyObjectBehaviour*> objects;
    std::vector<RopeParent*> ropes;
    std::vector<std::vector<HingeJoint2D*>> ropeHinges;  // per rope
    std::vector<DistanceJoint2D*> joints;

    // Walks depth first. The rope argument is the index in ropes of the nearest enclosing rope, or
    // -1 outside any; being passed by value, a rope found in one child does not leak to its
    // siblings.
    void Walk(const GameObject& g, const GameObject& map, int rope) {
        // The map's own active flag is ignored, so a map that is still switched off can be
        // scanned. Below it, an inactive object hides its whole subtree.
        if ((&g != &map && !g.activeSelf()) || g.IsDestroying()) return;
        // Ropes get a pass of their own before the other components, so a hinge listed ahead of
        // the RopeParent on the same object is still filed under that rope.
        for (const auto& c : g.components())
            if (auto* r = ComponentCast<RopeParent>(c.get()); r && r->enabled()) {
                rope = static_cast<int>(ropes.size());
                ropes.push_back(r);
                ropeHinges.emplace_back();
            }
        for (const auto& c : g.components()) {
            if (!c->enabled()) continue;
            if (auto* o = ComponentCast<MyObjectBehaviour>(c.get())) {
                objects.push_back(o);
            } else if (auto* h = ComponentCast<HingeJoint2D>(c.get())) {
                // A hinge outside any rope is left out, since there is no rope it could stand for.
                if (rope >= 0) ropeHinges[static_cast<size_t>(rope)].push_back(h);
            } else if (auto* d = ComponentCast<DistanceJoint2D>(c.get())) {
                joints.push_back(d);
            }
        }
        for (const Transform* child : g.transform().children()) Walk(child->gameObject(), map, rope);
    }
};
}  // namespace

// Rebuilds the piece list, each piece's ropes and the joint table from the map as it stands now.
// The joint table has to be laid out before the loop over the pieces, because that loop fills in
// the ropes of each joint.
void LevelManager::ReloadObj() {
    GameObject& map = gameObject();
    MapParts parts;
    parts.Walk(map, map, -1);
    const auto& objects = parts.objects;
    const auto& ropes = parts.ropes;
    const auto& joints = parts.joints;
    const auto& ropeHinges = parts.ropeHinges;

    ListAllObject.clear();
    RopeManager* manager = ropeManager();
    if (manager) {
        manager->LisDistanceJoin.clear();
        for (DistanceJoint2D* j : joints) {
            JoinData data;
            data.DistanceJoint.Reset(j);
            data.ListRopeParent.reserve(5);
            manager->LisDistanceJoin.push_back(std::move(data));
        }
    }
    // Every piece looks through each rope's hinges for the ones that hold it.
    for (RopeParent* r : ropes) r->MyRope.Reset(r->GetComponent<Rope>());
    for (MyObjectBehaviour* c : objects) {
        ListAllObject.emplace_back(c);
        c->MyListRopes.clear();
        // A piece without a body ends up with an empty rope list, because hinges and joints are
        // matched by the body they connect to.
        Rigidbody2D* body = c->GetComponent<Rigidbody2D>();
        // One entry is added per matching hinge, so a piece tied by two hinges of the same rope
        // lists that rope twice.
        for (size_t k = 0; k < ropes.size(); ++k)
            for (HingeJoint2D* h : ropeHinges[k])
                if (body && h->connectedBody == body) c->MyListRopes.emplace_back(ropes[k]);
        if (!manager || !body) continue;
        // The first joint connected to this body receives the piece's ropes and the search stops,
        // so a second joint on the same body gets none from it.
        for (JoinData& data : manager->LisDistanceJoin) {
            DistanceJoint2D* j = data.DistanceJoint.Get();
            if (j && j->connectedBody == body) {
                for (auto& r : c->MyListRopes) data.ListRopeParent.push_back(r);
                break;
            }
        }
    }
}

// Stacks the animals in separate drawing layers. It rebuilds listMainObject but merely adds to
// ListAllObject, so it belongs after ReloadObj, which would clear those additions.
void LevelManager::SetDeepAnimal() {
    listMainObject.clear();
    for (MyObjectBehaviour* c : ActiveComponentsUnder<MyObjectBehaviour>(gameObject())) {
        switch (c->MyType) {
            case ObjectType::Cat:
            case ObjectType::GoodDog:
            case ObjectType::BadDog:
            case ObjectType::Bat: listMainObject.emplace_back(c); break;
            default: break;
        }
        bool known = std::any_of(ListAllObject.begin(), ListAllObject.end(), [&](auto& h) { return h == c; });
        if (!known) ListAllObject.emplace_back(c);
    }
    // The larger type number comes first and so gets the lower depth; equal types keep their scan
    // order. With one of each, Bat (35) gets 50, BadDog (30) 100, GoodDog (22) 150 and Cat (10)
    // 200.
    std::stable_sort(listMainObject.begin(), listMainObject.end(), [](auto& a, auto& b) {
        return static_cast<int>(a->MyType) > static_cast<int>(b->MyType);
    });
    int depth = 50;
    for (auto& h : listMainObject) {
        if (MyObjectBehaviour* c = h.Get()) {
            // The recorded orders are put back first, so that calling this again does not stack a
            // new depth on top of the old one.
            c->ResetAllMySprite();
            Utils::SetDeep(&c->gameObject(), depth);
        }
        depth += 50;
    }
}


namespace {
bool Has(const std::vector<Handle<MyObjectBehaviour>>& list, const MyObjectBehaviour* o) {
    return std::any_of(list.begin(), list.end(), [&](auto& h) { return h == o; });
}
// Clears out handles of destroyed pieces along the way; called with nullptr it does just that.
void Remove(std::vector<Handle<MyObjectBehaviour>>& list, const MyObjectBehaviour* o) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& h) { return h == o || !h; }), list.end());
}
}  // namespace

// ---- Driver side ---------------------------------------------------------------------------

namespace {
// A function-local static is built on first use, so the list exists however early a referee
// registers.
std::vector<Handle<LevelManager>>& EnabledReferees() {
    static std::vector<Handle<LevelManager>> referees;
    return referees;
}
}  // namespace

// This is the live list: OnEnable and OnDisable change it, so a loop that switches maps on or off
// needs its own copy.
const std::vector<Handle<LevelManager>>& LevelManager::Enabled() { return EnabledReferees(); }

void LevelManager::OnEnable() { EnabledReferees().push_back(this); }

void LevelManager::OnDisable() {
    auto& referees = EnabledReferees();
    // Gone ones too: a referee deleted without being switched off must not linger.
    referees.erase(std::remove_if(referees.begin(), referees.end(),
                                  [this](const Handle<LevelManager>& h) { return !h || h == this; }),
                   referees.end());
}

// Has to come before SetMapPosition, which works from the subLevel stored here.
void LevelManager::Setup(std::shared_ptr<const MapDataConfig> config, int subLevelIndex) {
    mapDataConfig = std::move(config);
    subLevel = subLevelIndex;
}

// Maps stand side by side along x: sub-level 0 at the origin, sub-level 2 at twice MapSpacing.
void LevelManager::SetMapPosition() { transform().SetPosition({subLevel * MapSpacing, 0, 0}); }

void LevelManager::EnableMap() { gameObject().SetActive(true); }

void LevelManager::DisableMap(bool delay) {
    if (!delay) {
        gameObject().SetActive(false);
        return;
    }
    // The routine must outlive nothing but the map itself; it runs while the map is still shown.
    if (gameObject().activeInHierarchy())
        StartCoroutine(DisableLater());
    else
        gameObject().SetActive(false);
}

Routine LevelManager::DisableLater() {
    co_await Seconds{3.0f};
    gameObject().SetActive(false);
}

// Starts an attempt from a clean slate and expects ListAllObject to be filled already. The flags
// and lists are cleared before the pieces' Init, since a piece receives this referee there and may
// report to it.
void LevelManager::Init() {
    BOB_isFighting = false;
    isInited = false;
    isChecked = false;
    isProcessed = false;
    waitingSkillPlay = false;
    isWin = false;
    isUseParrotHelp = false;
    isCanUseBuffBOB = true;
    currentSkillPlaying = Skill::NONE;
    totalGoalComplete = 0;
    lastChance_ = LastChanceHold::None;
    lastChanceCat_.Reset();
    lastChanceDog_.Reset();
    lastChanceBone_.Reset();
    lastChanceVerdict_ = lastChanceCatExit_ = false;
    ListObjectDropping.clear();
    ListObjectDroped.clear();
    ListObjectGoal.clear();
    if (UserDataService* rec = PuzzleServices::Record()) {
        rec->isLoseByThorn = false;
        rec->isLoseByTrash = false;
        rec->isShowingCage = false;
        rec->isShowParrot_Bat = false;
        rec->isShowParrot_Thorn = false;
        // A new attempt at the sub-level earns a new last chance.
        rec->SetIsLastChanePopup(false);
    }
    // Walks a copy, so a piece whose Init changes ListAllObject cannot invalidate the loop.
    auto all = ListAllObject;
    for (auto& h : all)
        if (MyObjectBehaviour* o = h.Get()) {
            o->Init(this);
            // The length of this list is the number of goals that totalGoalComplete has to reach
            // in CheckCondition.
            if (o->MustDrop) ListObjectGoal.emplace_back(o);
        }
    SetTransformDrain();
    if (!GameplayLink::Current().SetMapState(gameObject())) Log::Error("map NULL");
    isInited = true;
}

// Keeps the drain's box switched off at the start; CheckRopeCuttedToDrain switches it on once
// enough ropes are cut. The lookup passes false, so it finds a drain that is in state Droped and
// not caught.
void LevelManager::SetTransformDrain() {
    MyObjectBehaviour* drain = FindMyObjectWithType(ObjectType::Drain, false);
    if (!drain) return;
    if (BoxCollider2D* box = drain->boxCollider()) box->SetEnabled(false);
    if (MyObjectRenderer* r = drain->renderer()) r->transform().SetLocalEulerAngles({0, 0, 0});
}

// ---- Callbacks -----------------------------------------------------------------------------

void LevelManager::ObjecCutedCallBack(MyObjectBehaviour* _object) {
    // A piece is accepted just while it is still Hanging, so the cut must be reported before its
    // state moves on to Dropping. A repeated report changes nothing.
    if (!_object || Has(ListObjectDropping, _object)) return;
    if (_object->MyState == MyObjectState::Hanging) ListObjectDropping.emplace_back(_object);
}

void LevelManager::RemoveFromDropingList(MyObjectBehaviour* _object) {
    if (_object && Has(ListObjectDropping, _object)) Remove(ListObjectDropping, _object);
}

// Both lists are brought up to date before Check, because the scans and the waiting verdict read
// them. A piece that lands again is judged again but not listed twice.
void LevelManager::ObjecDropedCallBack(MyObjectBehaviour* _object) {
    if (!_object) return;
    RemoveFromDropingList(_object);
    if (!Has(ListObjectDroped, _object)) ListObjectDroped.emplace_back(_object);
    Check(_object);
}

// Takes pieces that still have an uncut rope off the dropping list; otherwise WaitThenProcess
// would keep waiting for a fall that does not come. The loop uses a copy because
// RemoveFromDropingList edits the list itself.
void LevelManager::CheckDroping() {
    auto dropping = ListObjectDropping;
    for (auto& h : dropping) {
        MyObjectBehaviour* o = h.Get();
        if (!o) continue;
        bool held = std::any_of(o->MyListRopes.begin(), o->MyListRopes.end(),
                                [](auto& r) { return r && !r->IsCuted; });
        if (held) RemoveFromDropingList(o);
    }
}

void LevelManager::ResetPath() {
    ListCheckPath.clear();
    ListRopePath.clear();
}

// ---- Lookups -------------------------------------------------------------------------------

MyObjectBehaviour* LevelManager::FindMyObjectWithType(ObjectType type, bool all) const {
    // Returns the first match in list order. Without all, the piece must have landed and not be
    // caught: a cat still hanging is found with true but not with false.
    for (auto& h : ListAllObject) {
        MyObjectBehaviour* o = h.Get();
        if (!o || o->MyType != type) continue;
        if (all || (o->MyState == MyObjectState::Droped && !o->IsCatched)) return o;
    }
    return nullptr;
}

MyObjectBehaviour* LevelManager::FindMyObjectWithTypeAndName(ObjectType type, SpecificName name, bool all) const {
    for (auto& h : ListAllObject) {
        MyObjectBehaviour* o = h.Get();
        if (!o || o->MyType != type || o->MyName != name) continue;
        if (all || (o->MyState == MyObjectState::Droped && !o->IsCatched)) return o;
    }
    return nullptr;
}

bool LevelManager::BarrierIsBetween(const MyObjectBehaviour* barrier, const MyObjectBehaviour* a,
                                    const MyObjectBehaviour* b) {
    // Compares x alone and strictly, in either order. With a at 0 and b at 5, a barrier at 2 is
    // between them, while one at 0 is not; height plays no part.
    if (!barrier || !a || !b) return false;
    float x = barrier->transform().position().x;
    float ax = a->transform().position().x, bx = b->transform().position().x;
    return (ax < x && x < bx) || (bx < x && x < ax);
}

// ---- The decision --------------------------------------------------------------------------

void LevelManager::Check(MyObjectBehaviour* _object) {
    // The thrown bone has come down, which ends the hold. This stands before the isChecked test,
    // because a hold must be released even when a bad landing has decided the sub-level;
    // ReleaseLastChance handles that case itself.
    if (lastChance_ == LastChanceHold::Bone && _object && _object == lastChanceBone_.Get()) {
        ReleaseLastChance();
        return;
    }
    if (isChecked) return;
    if (_object && _object->MyState == MyObjectState::Droped && _object->MustDrop) {
        if (!_object->IsCorrect) {
            // A goal lost on landing decides the sub-level, whatever else still hangs.
            isWin = false;
            // From here on further landings are no longer judged, and the delayed verdict does not
            // wait for pieces still falling.
            isChecked = true;
            StartDelayedVerdict();
            return;
        }
        // Ischeck marks a goal as counted, so one that lands twice adds one to the total, not two.
        if (!_object->Ischeck) {
            ++totalGoalComplete;
            _object->Ischeck = true;
        }
        GoalScan();
    }
    // Reached by landings that are not goals as well, since a hostile coming down can threaten a
    // cat that landed earlier.
    RefereeScans::HostileScan(*this);
}

// Looks at all landed goals again, not just the newest. Cats lead to CheckCondition, other goals
// to GoalScanEntry, which ends the walk by returning true. Two landed cats that complete the goals
// start two waiting verdicts; isProcessed lets one through.
void LevelManager::GoalScan() {
    auto landed = ListObjectDroped;
    for (auto& h : landed) {
        MyObjectBehaviour* g = h.Get();
        if (!g || !g->MustDrop) continue;
        if (g->MyType == ObjectType::Cat) {
            CheckCondition();
            continue;
        }
        if (RefereeScans::GoalScanEntry(*this, *g)) break;
    }
}

void LevelManager::CheckCondition() {
    if (totalGoalComplete < static_cast<int>(ListObjectGoal.size())) return;
    // Assumes a win and then looks for a landed hostile that spoils it, so each call judges the
    // field afresh and can reverse an earlier result.
    isWin = true;
    auto landed = ListObjectDroped;
    for (auto& h : landed) {
        MyObjectBehaviour* o = h.Get();
        if (!o || o->MustDrop) continue;
        if (o->MyType != ObjectType::BadDog && o->MyType != ObjectType::OtherObject) continue;
        // A hostile that is asleep or has become an obstacle threatens nobody and is passed over.
        if (o->MyState == MyObjectState::Disable || o->MyState == MyObjectState::Obstacle) continue;
        Log::Info("LosebyDog");
        // A hostile already busy with a cat (an attack, a scare) has spoilt the sub-level.
        if (o->MyState == MyObjectState::DoingAction) {
            isWin = false;
            continue;
        }
        MyObjectBehaviour* c = FindMyObjectWithType(ObjectType::Cat, false);
        MyObjectBehaviour* b = FindMyObjectWithType(ObjectType::Barrier, false);
        // A landed barrier strictly between cat and hostile shields the cat: cat at 0, barrier at
        // 2, dog at 5 skips this dog. The lookups above ask for landed, uncaught pieces, so a
        // barrier still hanging gives no cover.
        if (c && b) {
            float bx = b->transform().position().x, cx = c->transform().position().x, hx = o->transform().position().x;
            if ((cx < bx && bx < hx) || (hx < bx && bx < cx)) continue;
        }
        // With no landed, free cat left, nobody is threatened; the strong cat is never threatened.
        if (c && c->MyName != SpecificName::Muscle) isWin = false;
    }
    // Started for a win and a loss alike; isWin is read when Process runs, so changes during the
    // wait still count.
    StartWaitingVerdict();
}

// An inactive map gets no routine and therefore sends no verdict.
void LevelManager::StartWaitingVerdict() {
    if (gameObject().activeInHierarchy()) StartCoroutine(WaitThenProcess());
}

void LevelManager::StartDelayedVerdict() {
    if (gameObject().activeInHierarchy()) StartCoroutine(DelayThenProcess());
}

// Sends the verdict once nothing falls any more, a second after the last landing.
Routine LevelManager::WaitThenProcess() {
    // Remembers which last-chance epoch this verdict belongs to, for the comparison in VerdictDue
    // after the wait.
    const int epoch = verdictEpoch_;
    while (true) {
        // Pieces destroyed in mid-fall never report a landing, so their dead handles are purged
        // each frame; otherwise the list might not become empty.
        Remove(ListObjectDropping, nullptr);
        if (ListObjectDropping.empty()) break;
        co_await NextFrame{};
    }
    co_await Seconds{1.0f};
    VerdictDue(epoch, false);
}

Routine LevelManager::DelayThenProcess() {
    const int epoch = verdictEpoch_;
    co_await Seconds{1.0f};
    // Passing true makes a restart use the plain delay again, not the wait for falling pieces.
    VerdictDue(epoch, true);
}

// A verdict that was on its way when the last chance was answered speaks for a moment that is
// gone: it starts again, on what the answer left.
void LevelManager::VerdictDue(int epoch, bool delayed) {
    // A wait begun at epoch 0 and ending after ReleaseLastChance raised it to 1 does not reach
    // Process. It is noted if a hold is open again, or else restarted in the form it had.
    if (epoch == verdictEpoch_) {
        Process();
    } else if (IsLastChanceHeld()) {
        lastChanceVerdict_ = true;
    } else if (delayed) {
        StartDelayedVerdict();
    } else {
        StartWaitingVerdict();
    }
}

// Sends the verdict at most once per attempt. During a hold the request is noted without setting
// isProcessed, so the release can still get it sent.
void LevelManager::Process() {
    if (isProcessed) return;
    if (IsLastChanceHeld()) {
        lastChanceVerdict_ = true;
        return;
    }
    isProcessed = true;
    GameplayLink::Current().Process(isWin);
}

// ---- Food, the exit, the drain, thorns, the parrot, the bone ------------------------------

void LevelManager::CheckFoodInMap(MyObjectBehaviour* item) {
    if (!item) return;
    // Marks the item according to the first food among the goals: true while that food is neither
    // landed nor disabled. Goals [cat, hanging food] set false, then true, and stop; goals without
    // food leave false, and an empty goal list leaves the flag untouched.
    for (auto& h : ListObjectGoal) {
        MyObjectBehaviour* g = h.Get();
        if (!g) continue;
        if (g->MyType != ObjectType::Food) {
            item->IsPreset = false;
            continue;
        }
        item->IsPreset = g->MyState != MyObjectState::Droped && g->MyState != MyObjectState::Disable;
        break;
    }
}

void LevelManager::CheckWaterInMap(MyObjectBehaviour* item, std::function<void()> /*completeAction*/) {
    // Disable doubles as the mark that an exit has begun, set at the end of this method, so a
    // second call for the same cat returns here.
    if (!item || item->MyState == MyObjectState::Disable) return;
    // The cat under the last chance must not walk off while the player decides; its exit is noted
    // and ReleaseLastChance asks for it again.
    if (IsLastChanceHeld() && item == lastChanceCat_.Get()) {
        lastChanceCatExit_ = true;
        return;
    }
    // One exit per cat: away from the map's water when it has some, else off a random side.
    Vec3 target{};
    // Water counts in any state here, landed or not, because the lookup passes true.
    MyObjectBehaviour* water = FindMyObjectWithType(ObjectType::Water, true);
    if (water) {
        target = item->CalculateOppositePos(item->transform().position(), water->transform().position(), 0);
    } else {
        CameraBoundRect bound = GameplayLink::Current().CameraBound();
        float y = item->transform().position().y;
        // The root lies 3 units outside the left or right border with equal chance, and the cat
        // heads for the side opposite to it: a root on the left sends it right.
        Vec3 root = Random::Range(0, 2) == 0 ? Vec3{bound.Left() - 3, y, 0} : Vec3{bound.Right() + 3, y, 0};
        target = item->CalculateOppositePos(transform().position(), root, 0);
    }
    StartCoroutine(ExitPerformance::GetSoundAndActionForCat(item, target));
    item->MyState = MyObjectState::Disable;
}

// Counts cut drain ropes. Once listDrain holds CountDownDrain entries and a landed, uncaught drain
// is found, the drain animation starts and its box is switched on.
void LevelManager::CheckRopeCuttedToDrain(RopeParent* ropecutted) {
    listDrain.emplace_back(ropecutted);
    MyObjectBehaviour* drain = FindMyObjectWithType(ObjectType::Drain, false);
    if (static_cast<int>(listDrain.size()) >= CountDownDrain && drain) {
        // The routine is started on the drain, not on the referee, so it belongs to the drain's
        // object.
        drain->StartCoroutine(RefereeSequences::PlayAnimDrain(*this, drain));
        if (BoxCollider2D* box = drain->boxCollider()) box->SetEnabled(true);
    }
    Log::Info(Str("Drain count ", listDrain.size()));
}

void LevelManager::SetThornMoving(bool ismoving, GameObject* target) {
    if (!target) return;
    if (auto* m = target->GetComponent<MoveBetweenPoints>()) m->SetMoving(ismoving);
}

void LevelManager::SpawnParrot(Vec3 target) {
    GameObject* parrot = GameplayLink::Current().ParrotPrefab().Instantiate(&transform());
    if (parrot) {
        CameraBoundRect bound = GameplayLink::Current().CameraBound();
        // The parrot starts 3 units outside a random border at height 4 and takes 3 seconds to
        // reach the target.
        float x = Random::Range(0, 2) == 0 ? bound.Left() - 3 : bound.Right() + 3;
        parrot->transform().SetPosition({x, 4, 0});
        parrot->SetActive(true);
        DOMove(parrot->transform(), target, 3.0f);
    }
    isUseParrotHelp = true;
}

// Throws a bone into the sub-level, both as plain help and as the answer to an open last chance.
// It is registered, initialised and made kinematic for the flight, then released to fall. Its
// landing comes back through Check, which recognises it by lastChanceBone_.
void LevelManager::SpawnBone() {
    GameObject* bone = GameplayLink::Current().BonePrefab().Instantiate(&transform());
    if (bone) {
        CameraBoundRect bound = GameplayLink::Current().CameraBound();
        float x = Random::Range(0, 2) == 0 ? bound.Left() - 3 : bound.Right() + 3;
        bone->transform().SetPosition({x, -3, 0});
        bone->SetActive(true);
        // Over the middle of this sub-level's map (the world origin is only the first map's), or,
        // thrown for a held dog, over the floor beside it, where it cannot land on an animal.
        TweenPtr flight = DOMove(bone->transform(), LastChanceBoneTarget(bound), 2.0f)->SetEase(Ease::OutSine);
        DORotateZ(bone->transform(), 360, 2.0f, RotateMode::Beyond360)->SetEase(Ease::InOutBack);
        if (auto* piece = bone->GetComponent<MyObjectBehaviour>()) {
            // The bone must be in ListAllObject for lookups such as FindMyObjectWithType to see
            // it; the test avoids a second entry.
            if (std::none_of(ListAllObject.begin(), ListAllObject.end(), [&](auto& h) { return h == piece; }))
                ListAllObject.emplace_back(piece);
            piece->Init(this);
            lastChanceBone_ = piece;
            // It lands where it falls from the end of its flight, not on the border it starts
            // beside, so that the dogs run to where it is.
            piece->IsSummoning = true;
            // Kinematic during the flight, so gravity does not work against the tween. At the end
            // the body turns dynamic with zero velocity and drops straight down.
            if (Rigidbody2D* b = piece->body()) b->SetBodyType(RigidbodyType2D::Kinematic);
            // The flight may finish after the bone was destroyed, so the completion holds a handle
            // and tests it.
            Handle<MyObjectBehaviour> flying(piece);
            flight->OnComplete([flying] {
                MyObjectBehaviour* p = flying.Get();
                if (!p) return;
                p->IsSummoning = false;
                if (Rigidbody2D* b = p->body()) {
                    b->SetBodyType(RigidbodyType2D::Dynamic);
                    b->SetVelocity({0, 0});
                }
            });
        }
    }
    isWin = true;
    // Moves on from Open to Bone only after the flight target was worked out, because
    // LastChanceBoneTarget aims beside the held dog just while the state is Open. If no bone came
    // about, the hold ends at once, since no landing would end it.
    if (lastChance_ == LastChanceHold::Open) {
        if (lastChanceBone_) {
            lastChance_ = LastChanceHold::Bone;
            StartCoroutine(LastChanceBoneLate());
        } else {
            Log::Error("The last-chance bone could not be made; the dog goes on");
            ReleaseLastChance();
        }
    }
    GameplayLink::Current().SetResumeGame();
}

// ---- The last chance ----------------------------------------------------------------------

Vec3 LevelManager::LastChanceBoneTarget(const CameraBoundRect& bound) const {
    Vec3 middle = transform().position();
    const MyObjectBehaviour* dog = lastChanceDog_.Get();
    const MyObjectBehaviour* cat = lastChanceCat_.Get();
    // Without an open hold, or with either animal gone, the bone simply goes to the middle of the
    // map.
    if (lastChance_ != LastChanceHold::Open || !dog || !cat) return middle;
    constexpr float Away = 2.5f, Margin = 1.0f;
    // With the dog at 1 and the cat at 0, side is 1 and the bone aims for 3.5. If the right border
    // is at 4, the limit is 3, so it goes beyond the cat instead, to -2.5.
    const float dx = dog->transform().position().x, cx = cat->transform().position().x;
    const float side = dx >= cx ? 1.0f : -1.0f;
    // Away from the cat when there is room, else beyond the cat.
    float x = dx + side * Away;
    if (x < bound.Left() + Margin || x > bound.Right() - Margin) x = cx - side * Away;
    // Covers a screen too narrow for either side. std::clamp needs its lower bound not above the
    // upper one, so the visible width must be at least twice Margin.
    x = std::clamp(x, bound.Left() + Margin, bound.Right() - Margin);
    return {x, middle.y, 0};
}

// Answers whether the attack has to wait. While a hold is on, any dog that asks gets true;
// otherwise the conditions are tested and the offer is made. False lets the caller go on as usual.
bool LevelManager::HoldForLastChance(MyObjectBehaviour& dog, MyObjectBehaviour& cat) {
    if (IsLastChanceHeld()) return true;
    // Offered only where a bone saves the cat: a boss ignores bones; a level with a bone of its own
    // is left to its own puzzle.
    if (!OfferLastChance || isProcessed || isChecked || currentSkillPlaying != Skill::NONE) return false;
    if (dog.MyName == SpecificName::Boss || FindMyObjectWithType(ObjectType::Bone, true)) return false;
    // One bone feeds one dog: with another landed bad dog the cat would be lost all the same.
    for (auto& h : ListAllObject)
        if (MyObjectBehaviour* o = h.Get(); o && o != &dog && o->MyType == ObjectType::BadDog &&
                                            o->MyState == MyObjectState::Droped && !o->IsCatched)
            return false;
    UserDataService* rec = PuzzleServices::Record();
    // The record's flag limits the offer to one per attempt; Init clears it again.
    if (!rec || rec->IsLastChanePopup()) return false;
    // The popup can outlive the map, so its callback holds a handle. It acts while the state is
    // still Open, which means closing the popup after the bone was thrown releases nothing.
    Handle<LevelManager> me(this);
    LastChancePopupData data;
    data.OnclickNotUseLastChance = [me] {
        if (LevelManager* lm = me.Get(); lm && lm->lastChance_ == LastChanceHold::Open) lm->ReleaseLastChance();
    };
    // Set before the offer is made, because the popup's callback checks for Open, and taken back
    // if the offer could not be shown.
    lastChance_ = LastChanceHold::Open;
    if (!OfferLastChance(data)) {
        lastChance_ = LastChanceHold::None;
        return false;
    }
    rec->SetIsLastChanePopup(true);
    // The held cat has to stay where it is, since the bone's target is worked out from its
    // position.
    cat.StopAutoMove();
    lastChanceCat_ = &cat;
    lastChanceDog_ = &dog;
    Log::Info("LastChance offered");
    return true;
}

// Ends the hold and catches up on what was put off. The state becomes None first, or
// CheckWaterInMap would note the exit again instead of starting it. Raising the epoch outdates
// verdicts already under way, so they are restarted by VerdictDue.
void LevelManager::ReleaseLastChance() {
    lastChance_ = LastChanceHold::None;
    ++verdictEpoch_;
    // Reads the note and clears it in one step, so a later hold does not inherit it.
    const bool verdictAsked = std::exchange(lastChanceVerdict_, false);
    if (isChecked) {
        // A bad landing decided the sub-level meanwhile.
        if (verdictAsked) StartDelayedVerdict();
        return;
    }
    // The hostiles act before the cat's postponed exit, and the exit goes ahead just if the cat is
    // still in state Droped afterwards.
    RefereeScans::HostileScan(*this);
    MyObjectBehaviour* cat = lastChanceCat_.Get();
    if (std::exchange(lastChanceCatExit_, false) && cat && cat->MyState == MyObjectState::Droped)
        CheckWaterInMap(cat, nullptr);
    // The bone or the scan may have changed who threatens whom, so isWin is worked out again; with
    // goals still open this does nothing. A verdict noted during the hold gets its own wait, and
    // Process sends one of them.
    CheckCondition();
    if (verdictAsked) StartWaitingVerdict();
}

// Puts a limit on the wait for the bone, so the hold cannot last for good if the bone never
// reports a landing.
Routine LevelManager::LastChanceBoneLate() {
    co_await Seconds{LastChanceBoneWait};
    // If the bone landed in time, Check has already released the hold and nothing is left to do.
    if (lastChance_ != LastChanceHold::Bone) co_return;
    // Resting on something that is not the floor: it still counts where it lies, since it was paid for.
    MyObjectBehaviour* bone = lastChanceBone_.Get();
    if (bone && bone->MyState != MyObjectState::Disable) {
        Log::Warning("The last-chance bone has not landed; it counts as down where it lies");
        bone->MyState = MyObjectState::Droped;
    } else {
        Log::Warning("The last-chance bone is gone; the dogs go on");
    }
    ReleaseLastChance();
}

// Stops at the first effect of the type, unlike the renderer's method of the same name, which
// plays each match.
void LevelManager::PlayEmotionEffect(MyObjectBehaviour* obj, EffectType effectType) {
    MyObjectRenderer* r = obj ? obj->renderer() : nullptr;
    if (!r) return;
    for (auto& h : r->listEmotionEffect)
        if (EmotionEffectControl* e = h.Get(); e && e->effectType == effectType) {
            e->PlayEffect(true);
            return;
        }
}

void LevelManager::PlayAnimSeeBone(MyObjectBehaviour* obj, EffectType effectType, bool isOn) {
    MyObjectRenderer* r = obj ? obj->renderer() : nullptr;
    if (!r) return;
    for (auto& h : r->listEmotionEffect)
        if (EmotionEffectControl* e = h.Get(); e && e->effectType == effectType) {
            e->ShowAnimSeeBone(isOn);
            return;
        }
}

// ---- Booster entry points -----------------------------------------------------------------

void LevelManager::Skill_CAGE(SkillAction completeAction) {
    // The buttons stay blocked until EndSkill. While currentSkillPlaying names a booster,
    // HoldForLastChance makes no new offer.
    BlockSkillButton(true);
    currentSkillPlaying = Skill::CAGE;
    StartCoroutine(BoosterRoutines::Cage(*this, std::move(completeAction)));
}

void LevelManager::Skill_HINT() {
    currentSkillPlaying = Skill::HINT;
    StartSkill_HINT();
}

void LevelManager::Skill_BOB(SkillAction completeAction) {
    BlockSkillButton(true);
    currentSkillPlaying = Skill::BOB;
    StartCoroutine(BoosterRoutines::Bob(*this, std::move(completeAction)));
}

// Lists the bad dogs and bats a cage may take: not disabled, not caught, not a boss, and active in
// the scene. Landing is not required, so a dog still hanging on its rope counts.
std::vector<MyObjectBehaviour*> LevelManager::CageTargets() const {
    std::vector<MyObjectBehaviour*> targets;
    for (auto& h : ListAllObject) {
        MyObjectBehaviour* o = h.Get();
        if (!o || (o->MyType != ObjectType::BadDog && o->MyType != ObjectType::Bat)) continue;
        if (o->MyState == MyObjectState::Disable || o->IsCatched || o->MyName == SpecificName::Boss) continue;
        if (!o->gameObject().activeInHierarchy()) continue;
        targets.push_back(o);
    }
    return targets;
}

bool LevelManager::IsCanUseCage() const { return !CageTargets().empty(); }

void LevelManager::StartSkill_HINT() {
    // A holder without hint ropes is as good as none: hint mode there would block every rope.
    HintCutRope* holder = GetComponent<HintCutRope>();
    if (!holder || holder->listRope.empty()) {
        Log::Info("--> can not find hint cut rope");
        return;
    }
    // Raised before the reload, so the flag is already set when the sub-level is loaded again.
    if (UserDataService* rec = PuzzleServices::Record()) rec->isShowHint = true;
    GameplayLink::Current().ReloadSublevel();
    CheckTutorialStep();
}

void LevelManager::CompleteHint(SkillAction completeAction) { EndSkill(true, std::move(completeAction)); }

void LevelManager::BlockSkillButton(bool block) {
    Log::Info(Str("BlockSkillButton ", block ? "true" : "false"));
    if (SkillManager* bar = SkillManager::Current()) bar->BlockAllSkill(block);
}

// The common end of a booster. The completion runs first, while currentSkillPlaying still names
// the booster; then the booster is cleared and the buttons are freed. The tutorial stays up while
// the record says a cage is being shown.
void LevelManager::EndSkill(bool isSuccess, SkillAction completeAction) {
    if (completeAction) completeAction(isSuccess);
    currentSkillPlaying = Skill::NONE;
    UserDataService* rec = PuzzleServices::Record();
    if (CutterTutorial* tutorial = CutterTutorial::Current(); tutorial && !(rec && rec->isShowingCage))
        tutorial->Hide();
    BlockSkillButton(false);
}

// Lowers the waiting flag for the cage alone; currentSkillPlaying and the blocked buttons stay as
// they are until EndSkill.
void LevelManager::CancelSkill() {
    if (currentSkillPlaying == Skill::CAGE) waitingSkillPlay = false;
}

void LevelManager::Skill_CAGE_CallBack() {
    if (currentSkillPlaying == Skill::CAGE) waitingSkillPlay = false;
}

// Does nothing when no tutorial is current, so StartSkill_HINT can call it unconditionally.
void LevelManager::CheckTutorialStep() {
    if (CutterTutorial* tutorial = CutterTutorial::Current()) tutorial->Advance();
}

}  // namespace wf
