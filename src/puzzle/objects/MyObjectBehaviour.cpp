/*
 * The component behind each puzzle piece: it holds the piece's state and passes the larger rules
 * on to helpers. Physics contacts go to ContactRules and TriggerRules, catchers look for pieces
 * through HeldPieceMeetings, and walks go to ObjectMovement, which calls back into the methods
 * here. Init ties the piece to its referee and resets it; Update then keeps hanging pieces
 * animated and starts pacing walks. What is implemented here directly is catching, the cage skill
 * and the search for a rope path to a hook, which shares its lists of visited ropes and pieces
 * through the referee.
 */
#include "puzzle/objects/MyObjectBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "puzzle/interactions/ContactRules.h"
#include "puzzle/interactions/HeldPieceMeetings.h"
#include "puzzle/interactions/TriggerRules.h"
#include "puzzle/movement/ObjectMovement.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/objects/TagDefine.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/Rope.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {

// Each piece draws its own interval, so hanging pieces do not all change animation at the same
// moment.
void MyObjectBehaviour::Awake() { delay = Random::Range(2.1f, 5.1f); }

// Falls back to a search that includes inactive children and does not store what it finds. The
// result can be null, so callers test it.
MyObjectRenderer* MyObjectBehaviour::renderer() const {
    if (MyObjectRenderer* r = MyRenderer.Get()) return r;
    return gameObject().GetComponentInChildren<MyObjectRenderer>(true);
}

Rigidbody2D* MyObjectBehaviour::body() const {
    if (Rigidbody2D* b = MyRigbody.Get()) return b;
    return GetComponent<Rigidbody2D>();
}

BoxCollider2D* MyObjectBehaviour::boxCollider() const {
    if (BoxCollider2D* b = MyBoxCollider.Get()) return b;
    return GetComponent<BoxCollider2D>();
}

Vec2 MyObjectBehaviour::position2D() const {
    Vec3 p = transform().position();
    return {p.x, p.y};
}

// Where a caught piece is attached; without a renderer it is the piece's own transform.
Transform* MyObjectBehaviour::RootCatch() const {
    if (MyObjectRenderer* r = renderer()) return r->GetRootCatch();
    return &transform();
}

void MyObjectBehaviour::Init(LevelManager* levelManager) {
    myLevelManager.Reset(levelManager);
    IsSummoning = false;
    delayTimmer = 0;
    NumbeIteCount = 0;
    if (GameObject* b = body_normal.Get()) b->SetActive(true);
    // Catch gives a caught piece a new parent, so the one it has at Init is remembered here.
    CatchPosition.Reset(transform().parent());
    if (GameObject* s = mySilk.Get()) s->SetActive(false);
    if (GameObject* w = Web_full.Get()) w->SetActive(true);
    if (GameObject* w = Web_halk.Get()) w->SetActive(false);
    PlayRandomAnimHanging();
    if (MyObjectRenderer* r = renderer()) r->EnableNeckless(EnableNeckless);
    // Set last, once the piece is ready; ObjectMovement::CatMoveOutScreen ends at once while it is
    // false.
    isInited = true;
}

// Asks for the picture of a state but does not write MyState here; code that changes the state has
// to set both.
void MyObjectBehaviour::PlayMyAim(MyObjectState state) {
    // Glass, bags and vases have no animator of their own.
    if (MyName == SpecificName::Glass || MyName == SpecificName::TrashBag || MyName == SpecificName::Vase) return;
    if (MyObjectRenderer* r = renderer()) r->SetAnimWithState(state);
}

void MyObjectBehaviour::PlayRandomAnimHanging() {
    if (MyObjectRenderer* r = renderer()) r->PlayRandomAnimHanging();
}

void MyObjectBehaviour::Update() {
    if (MyState == MyObjectState::Hanging) {
        // The timer advances only while the piece hangs. With a delay of 3 a new random animation
        // starts about every 3 s.
        delayTimmer += Time::deltaTime();
        if (delayTimmer >= delay) {
            delayTimmer = 0;
            PlayRandomAnimHanging();
        }
    }
    // canResetDir is cleared by Pace when a walk starts, so this begins one walk at a time and not
    // one per frame.
    if (IsFreeMoving && MyState == MyObjectState::Droped && canResetDir) ObjectMovement::Pace(*this);
}

namespace {
// The kinematic catchers, which look for the pieces they meet themselves.
bool Catches(ObjectType type) {
    // Start and FixedUpdate both rely on this list, so a new catching type added here gets its
    // physics steps as well.
    switch (type) {
        case ObjectType::Bat:
        case ObjectType::Parrot:
        case ObjectType::Spider:
        case ObjectType::SpiderWeb:
        case ObjectType::Thorn: return true;
        default: return false;
    }
}
}  // namespace

void MyObjectBehaviour::Start() {
    // A piece's kind is given with its template; the others have nothing to do at physics steps.
    SetIdleIn(kFixedPass, !Catches(MyType));
}

// The type is tested again here, but Start sets the idle flag only once: a piece that becomes a
// catcher later needs SetIdleIn called again.
void MyObjectBehaviour::FixedUpdate() {
    if (Catches(MyType)) HeldPieceMeetings::Step(*this);
}

// Physics is switched off before the piece is attached, so that falling does not pull it from its
// holder. The velocity must be cleared as well, since a kinematic body ignores forces but still
// moves at the velocity it has. The zero local position then puts it exactly on the catch point.
void MyObjectBehaviour::Catch(MyObjectBehaviour* target) {
    if (!target) return;
    target->IsCatched = true;
    if (Rigidbody2D* b = target->body()) {
        b->SetBodyType(RigidbodyType2D::Kinematic);
        b->SetVelocity({0, 0});
        b->SetLinearDrag(0);
    }
    target->transform().SetParent(RootCatch(), true);
    target->transform().SetLocalPosition({0, 0, 0});
}

// Freezes this piece's own body the way Catch freezes its target, but without marking it caught or
// changing its parent.
void MyObjectBehaviour::DeactivePhysic() {
    if (Rigidbody2D* b = body()) {
        b->SetBodyType(RigidbodyType2D::Kinematic);
        b->SetVelocity({0, 0});
        b->SetLinearDrag(0);
    }
}

void MyObjectBehaviour::SetActiveMyRope(bool isActive) {
    for (auto& h : MyListRopes)
        if (RopeParent* r = h.Get()) {
            // Set whichever way isActive goes, so IsRopeConected ignores these ropes from now on.
            r->IsCuted = true;
            r->gameObject().SetActive(isActive);
        }
    if (MyObjectRenderer* r = renderer()) r->EnableRopeAround(isActive);
}

bool MyObjectBehaviour::IsContainRope(const RopeParent* rope) const {
    return std::any_of(MyListRopes.begin(), MyListRopes.end(), [&](const Handle<RopeParent>& r) { return r == rope; });
}

// Follows uncut ropes from piece to piece until one reaches a hook. If A hangs from B and B from a
// hook, A visits B, B finds the hook, and both are connected; once B's upper rope is cut, B is
// reported and set to Dropping, then A. So this is no plain query: it changes the state of the
// pieces it visits. The visited lists are only added to here, so they must be emptied before a new
// search. Without a referee no rope is followed and the piece drops.
bool MyObjectBehaviour::IsRopeConected() {
    isRopeConected = false;
    LevelManager* lm = myLevelManager.Get();
    Rigidbody2D* own = body();
    auto visit = [&](Rigidbody2D* end) {
        MyObjectBehaviour* n = end->GetComponent<MyObjectBehaviour>();
        if (!n) return;
        // A piece already visited leaves the result as it is; this and the rope list stop the
        // recursion when ropes form a loop.
        if (std::any_of(lm->ListCheckPath.begin(), lm->ListCheckPath.end(), [&](auto& h) { return h == n; })) return;
        lm->ListCheckPath.emplace_back(n);
        isRopeConected = n->IsRopeConected();
    };
    for (size_t i = 0; i < MyListRopes.size(); ++i) {
        RopeParent* r = MyListRopes[i].Get();
        if (!r || r->IsCuted || !lm) continue;
        if (std::any_of(lm->ListRopePath.begin(), lm->ListRopePath.end(), [&](auto& h) { return h == r; })) continue;
        lm->ListRopePath.emplace_back(r);
        Rope* rope = r->MyRope.Get();
        if (!rope) rope = r->GetComponent<Rope>();
        if (!rope) continue;
        Rigidbody2D* first = rope->FirstHang.Get();
        Rigidbody2D* last = rope->LastHang.Get();
        // A hook counts only at the rope's first end. The loop goes on instead of stopping, so the
        // remaining ropes are still entered as visited.
        if (first && first->CompareTag(TagDefine::Hook)) {
            isRopeConected = true;
            continue;
        }
        // Once connected, no neighbour is visited, so a later search cannot overwrite the true
        // result with false.
        if (isRopeConected) continue;
        // Picks the far end: seen from the piece at FirstHang it is LastHang, and the other way
        // round.
        if (first && first != own)
            visit(first);
        else if (last && last != own)
            visit(last);
    }
    if (isRopeConected && lm) {
        // Pieces hanging from this one by a rope that still holds are not falling after all.
        auto dropping = lm->ListObjectDropping;
        // The loop runs over a copy because pieces are taken off the referee's list inside it.
        for (auto& h : dropping) {
            MyObjectBehaviour* d = h.Get();
            if (!d) continue;
            for (auto& mine : MyListRopes) {
                RopeParent* r = mine.Get();
                if (r && !r->IsCuted && d->IsContainRope(r)) {
                    lm->RemoveFromDropingList(d);
                    break;
                }
            }
        }
    } else if (!isRopeConected) {
        // The referee is told before the state changes, so during the callback MyState still has
        // its old value.
        if (lm) lm->ObjecCutedCallBack(this);
        MyState = MyObjectState::Dropping;
    }
    return isRopeConected;
}

// Only a falling, hanging or landed piece that is not yet caught can be caged. IsCatched is set
// before the referee's callback and the state becomes Disable at once, so a second choice during
// the shrinking has no effect.
void MyObjectBehaviour::ChoseByCageSkill() {
    if (MyState != MyObjectState::Dropping && MyState != MyObjectState::Hanging && MyState != MyObjectState::Droped)
        return;
    if (IsCatched) return;
    IsCatched = true;
    if (LevelManager* lm = myLevelManager.Get()) lm->Skill_CAGE_CallBack();
    if (MyObjectRenderer* r = renderer()) r->ActiveCageCatch(true);
    PuzzleServices::PlaySFX("Lock_cage");
    Vec3 s = transform().localScale();
    // A bat shrinks away completely; any other piece keeps 60 percent of its present size, so 1.5
    // becomes 0.9.
    Vec3 end = MyType == ObjectType::Bat ? Vec3{0, 0, 0} : s * 0.6f;
    // With the delay, the shrinking ends 0.8 s after the choice.
    DOScale(transform(), end, 0.5f)->SetDelay(0.3f)->SetEase(Ease::InBack)->SetTarget(&transform());
    MyState = MyObjectState::Disable;
}

void MyObjectBehaviour::OnCollisionEnter2D(const Collision2D& collision) { OnMyCollisionEnter2D(&collision); }
void MyObjectBehaviour::OnTriggerEnter2D(Collider2D& other) { OnMyColliderEnter2D(&other); }

void MyObjectBehaviour::OnMyCollisionEnter2D(const Collision2D* other) { ContactRules::OnSolidContact(*this, other); }
void MyObjectBehaviour::OnMyColliderEnter2D(Collider2D* other) { TriggerRules::OnTriggerContact(*this, other); }
void MyObjectBehaviour::ParrotAttackBatOrThorn() { TriggerRules::ParrotAttackBatOrThorn(*this); }

// The walks live in ObjectMovement; the virtual slots keep the family's overrides possible.
void MyObjectBehaviour::MoveToPos(Vec2 endPos, Action completeAction, bool isRunAway) {
    ObjectMovement::MoveToPos(*this, endPos, std::move(completeAction), isRunAway, ObjectMovement::Walk::Plain);
}
void MyObjectBehaviour::CatMoveToPos(Vec2 endPos, Action completeAction, bool isRunAway) {
    ObjectMovement::MoveToPos(*this, endPos, std::move(completeAction), isRunAway, ObjectMovement::Walk::Cat);
}
void MyObjectBehaviour::ParrotMoveToPos(Vec2 endPos, Action completeAction, bool isRunAway) {
    ObjectMovement::MoveToPos(*this, endPos, std::move(completeAction), isRunAway, ObjectMovement::Walk::Parrot);
}
void MyObjectBehaviour::SpiderMovetoPos(Vec2 endPos, Action completeAction, bool isRunAway) {
    ObjectMovement::MoveToPos(*this, endPos, std::move(completeAction), isRunAway, ObjectMovement::Walk::Spider);
}
void MyObjectBehaviour::MoveToPosBone(Vec2 endPos, Action completeAction, bool isRunAway) {
    ObjectMovement::MoveToPos(*this, endPos, std::move(completeAction), isRunAway, ObjectMovement::Walk::Bone);
}
void MyObjectBehaviour::AttackTarget(MyObjectBehaviour* target, Action completeAction) {
    ObjectMovement::AttackTarget(*this, target, std::move(completeAction));
}
void MyObjectBehaviour::MoveToTarget(MyObjectBehaviour* target, Action completeAction, bool doMyAnim, float delay) {
    ObjectMovement::MoveToTarget(*this, target, std::move(completeAction), doMyAnim, delay, false);
}
// Differs from MoveToTarget only in the walk, which also changes height to reach the target.
void MyObjectBehaviour::ParrotMoveToTarget(MyObjectBehaviour* target, Action completeAction, bool doMyAnim,
                                           float delay) {
    ObjectMovement::MoveToTarget(*this, target, std::move(completeAction), doMyAnim, delay, true);
}
void MyObjectBehaviour::MoveAwayTarget(Vec2 target, Action completeAction) {
    ObjectMovement::MoveAwayTarget(*this, target, std::move(completeAction), false);
}
void MyObjectBehaviour::MoveAwayBoneTarget(Vec2 target, Action completeAction) {
    ObjectMovement::MoveAwayTarget(*this, target, std::move(completeAction), true);
}
void MyObjectBehaviour::MoveAwayCatTarget(Vec2 target, Action completeAction) {
    ObjectMovement::MoveAwayTarget(*this, target, std::move(completeAction), false);
}
void MyObjectBehaviour::MoveToSetupPos(Vec2 endPos, Action completeAction) {
    ObjectMovement::MoveToSetupPos(*this, endPos, std::move(completeAction));
}
Vec3 MyObjectBehaviour::CalculateOppositePos(Vec3 target, Vec3 root, float offet) {
    return ObjectMovement::CalculateOppositePos(*this, target, root, offet);
}
void MyObjectBehaviour::StopAutoMove() { ObjectMovement::StopAutoMove(*this); }
// This piece is the winner and item the loser that is sent away.
void MyObjectBehaviour::CheckWaterInMapForDogAndMuscle(MyObjectBehaviour* item, Action completeAction) {
    ObjectMovement::CheckWaterInMapForDogAndMuscle(*this, item, std::move(completeAction));
}

// Records sorting orders by object name, inactive children included. Call it before the orders are
// changed, because ResetAllMySprite can only restore what was recorded here.
void MyObjectBehaviour::GetAllMySprite() {
    MyListSprite.clear();
    for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        MyListSprite.emplace_back(s->gameObject().name(), s->sortingOrder);
}

// The first record with a matching name wins: if two children are both called "Eye" with orders 3
// and 5, recorded in that order, both get 3. Names must therefore differ for each sprite to get
// its own order back. A sprite without a record keeps its present order.
void MyObjectBehaviour::ResetAllMySprite() {
    for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        for (const MyRenderData& d : MyListSprite)
            if (d.SpriteName == s->gameObject().name()) {
                s->sortingOrder = d.SortingOrder;
                break;
            }
}

}  // namespace wf
