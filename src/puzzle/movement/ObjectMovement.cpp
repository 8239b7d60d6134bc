/*
 * Moves puzzle pieces with tweens and chains what follows through completion actions. Attacks,
 * walks to a target, escapes and pacing all go through MoveToPos, which they reach by the piece's
 * own methods so that an override is respected; CalculateOppositePos supplies the destination for
 * those heading towards a screen edge. Longer sequences, such as a fight, continue in coroutines
 * started on the piece when its walk arrives. No state is kept here: the piece holds its running
 * tween and flags, and pieces that may vanish on the way are held by weak handles.
 */
#include "puzzle/movement/ObjectMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {
namespace {
// The x direction from a to b: 1, -1, or 0 when they are (nearly) level.
float DirectionX(float fromX, float toX) {
    float d = toX - fromX;
    if (std::fabs(d) <= 1e-5f) return 0;
    return d > 0 ? 1.0f : -1.0f;
}
}  // namespace

void ObjectMovement::Face(MyObjectBehaviour& self, float dir) {
    if (MyObjectRenderer* r = self.gameObject().GetComponentInChildren<MyObjectRenderer>(true))
        r->transform().SetLocalEulerAngles(dir > 0 ? Vec3{0, 180, 0} : Vec3{0, 0, 0});
}

// Extends the line from root through target by the distance between root and the screen edge on
// that side, and turns the piece that way as a side effect. With root at 0, target at 1, the right
// edge at 5 and offet 0.5, the edge counts as 4.5 and the result is 1 + 4.5 = 5.5. A negative
// offet moves the counted edge outside the view. If root and target are level in x, target comes
// back unchanged.
Vec3 ObjectMovement::CalculateOppositePos(MyObjectBehaviour& self, Vec3 target, Vec3 root, float offet) {
    float s = DirectionX(root.x, target.x);
    Face(self, s);
    CameraBoundRect bound = GameplayLink::Current().CameraBound();
    float e = s > 0 ? bound.Right() - offet : bound.Left() + offet;
    return {target.x + s * std::fabs(root.x - e), target.y, target.z};
}

// From (0, 0) to endPos (5.5, 3) the stop is x 4, the length is 5 (sides 4 and 3), and so a plain
// walk ends at x 5. completeAction can run before this returns, when the piece is already close
// enough.
void ObjectMovement::MoveToPos(MyObjectBehaviour& self, Vec2 endPos, Action completeAction, bool isRunAway,
                               Walk walk) {
    Transform& t = self.transform();
    Vec3 p = t.position();
    float s = DirectionX(p.x, endPos.x);
    Face(self, s);
    float o = isRunAway ? -1.5f : 1.5f;
    float stopX = s > 0 ? endPos.x - o : endPos.x + o;
    // The height difference counts in the length although only x moves.
    float length = std::sqrt((p.x - stopX) * (p.x - stopX) + (p.y - endPos.y) * (p.y - endPos.y));
    // Decides only whether a walk is worth starting; stopX is the same for every kind. With a
    // length of 1 a cat still walks, while the others arrive at once.
    float threshold = walk == Walk::Cat ? 0.2f : 1.5f;
    Handle<MyObjectBehaviour> weak(&self);
    // completeAction runs even if the piece is gone by then, so an action that touches pieces must
    // check its own handles.
    auto arrive = [weak, completeAction = std::move(completeAction)] {
        if (MyObjectBehaviour* me = weak.Get()) me->PlayMyAim(MyObjectState::Droped);
        if (completeAction) completeAction();
    };
    if (length <= threshold) {
        arrive();
        return;
    }
    self.PlayMyAim(walk == Walk::Bone ? MyObjectState::RunBone : MyObjectState::DoingAction);
    // MovingSpeed is seconds per unit, so a larger value is slower: length 5 at 0.5 takes 2.5 s.
    float seconds = length * self.MovingSpeed;
    float endX = p.x + s * length;
    TweenPtr tween;
    switch (walk) {
        case Walk::Parrot: tween = DOMove(t, {endX, endPos.y, 0}, seconds); break;
        case Walk::Spider: tween = DOMoveY(t, p.y, seconds); break;
        default: tween = DOMoveX(t, endX, seconds); break;
    }
    tween->SetEase(Ease::Linear)->OnComplete(std::move(arrive));
    // Kept so that StopAutoMove can kill the walk.
    self.movingTween = tween;
}

// Takes 1 s whatever the distance, moves in both axes, and ends in the hanging animation instead
// of the landed one.
void ObjectMovement::MoveToSetupPos(MyObjectBehaviour& self, Vec2 endPos, Action completeAction) {
    Face(self, DirectionX(self.transform().position().x, endPos.x));
    self.PlayMyAim(MyObjectState::DoingAction);
    Handle<MyObjectBehaviour> weak(&self);
    self.movingTween = DOMove(self.transform(), {endPos.x, endPos.y, 0}, 1.0f)
                           ->SetEase(Ease::Linear)
                           ->OnComplete([weak, completeAction = std::move(completeAction)] {
                               if (MyObjectBehaviour* me = weak.Get()) me->PlayMyAim(MyObjectState::Hanging);
                               if (completeAction) completeAction();
                           });
}

void ObjectMovement::MoveAwayTarget(MyObjectBehaviour& self, Vec2 target, Action completeAction, bool withBone) {
    // The piece's own position is the target, so its height is kept and the walk is level. With
    // the piece at 1, the danger at 0 and the right edge at 5, this gives 1 + 5.5 = 6.5, and
    // running away adds 1.5 more, ending at 8.
    Vec3 away = self.CalculateOppositePos(self.transform().position(), {target.x, target.y, 0}, -0.5f);
    if (withBone)
        self.MoveToPosBone({away.x, away.y}, std::move(completeAction), true);
    else
        self.MoveToPos({away.x, away.y}, std::move(completeAction), true);
}

// completeAction is passed along to the end of the fight. It is dropped without being run when
// target is null or when either piece is gone on arrival.
void ObjectMovement::AttackTarget(MyObjectBehaviour& self, MyObjectBehaviour* target, Action completeAction) {
    if (!target) return;
    Handle<MyObjectBehaviour> me(&self), prey(target);
    self.MoveToPos(target->position2D(), [me, prey, completeAction = std::move(completeAction)]() mutable {
        MyObjectBehaviour* attacker = me.Get();
        MyObjectBehaviour* victim = prey.Get();
        if (!attacker || !victim) return;
        if (MyObjectRenderer* r = victim->renderer()) r->SetActiveBody(false);
        if (MyObjectRenderer* r = attacker->renderer()) {
            r->SetActiveBody(false);
            r->PlayFightEffect(true, victim->MyName);
        }
        if (attacker->MyType == ObjectType::BadDog)
            PuzzleServices::PlaySFX(attacker->MyName == SpecificName::Boss ? "Boss_dog_attack" : "Combat_with_dog");
        else if (attacker->MyType == ObjectType::GoodDog || attacker->MyName == SpecificName::Muscle)
            PuzzleServices::PlaySFX("Combat_Bob");
        PuzzleServices::HeavyHaptic();
        // The bodies hidden above are shown again by this routine, which also sends the victim
        // away.
        attacker->StartCoroutine(IWaitAnim(*attacker, victim, std::move(completeAction)));
    }, false);
}

Routine ObjectMovement::IWaitAnim(MyObjectBehaviour& self, MyObjectBehaviour* target, Action completeAction) {
    Handle<MyObjectBehaviour> prey(target);
    co_await Seconds{1.0f};
    MyObjectBehaviour* victim = prey.Get();
    if (MyObjectRenderer* r = self.renderer()) {
        // The victim's name selects the fight picture, so it must be the same name that switched
        // it on.
        if (victim) r->PlayFightEffect(false, victim->MyName);
        r->SetActiveBody(true);
    }
    if (victim)
        if (MyObjectRenderer* r = victim->renderer()) r->SetActiveBody(true);
    self.PlayMyAim(MyObjectState::Droped);
    self.CheckWaterInMapForDogAndMuscle(victim, std::move(completeAction));
}

void ObjectMovement::CheckWaterInMapForDogAndMuscle(MyObjectBehaviour& self, MyObjectBehaviour* item,
                                                    Action completeAction) {
    if (!item) return;
    LevelManager* lm = self.myLevelManager.Get();
    if (!lm) {
        // A piece outside any map still sends the loser off, away from the winner.
        Vec3 away = item->CalculateOppositePos(item->transform().position(), self.transform().position(), 0);
        item->MoveToPos({away.x, away.y}, std::move(completeAction), true);
        item->MyState = MyObjectState::Disable;
        return;
    }
    // One walk per piece of the map (away from each water, else from the winner); the actions
    // given here tolerate running more than once.
    auto all = lm->ListAllObject;
    // Walks over a copy, because a walk's completion can run at once and might change the
    // referee's list.
    for (auto& h : all) {
        MyObjectBehaviour* o = h.Get();
        if (!o) continue;
        Vec3 root = o->MyType == ObjectType::Water ? o->transform().position() : self.transform().position();
        Vec3 away = item->CalculateOppositePos(item->transform().position(), root, 0);
        item->MoveToPos({away.x, away.y}, completeAction, true);
        item->MyState = MyObjectState::Disable;
    }
}

// Order on arrival: the target's animation, the optional necklace animation, the delay, then
// completeAction. A null target or a vanished walker ends the sequence without the action.
void ObjectMovement::MoveToTarget(MyObjectBehaviour& self, MyObjectBehaviour* target, Action completeAction,
                                  bool doMyAnim, float delay, bool asParrot) {
    if (!target) return;
    Handle<MyObjectBehaviour> me(&self), item(target);
    auto arrive = [me, item, completeAction = std::move(completeAction), doMyAnim, delay]() mutable {
        MyObjectBehaviour* walker = me.Get();
        if (!walker) return;
        if (MyObjectBehaviour* t = item.Get()) t->PlayMyAim(MyObjectState::DoingAction);
        MyObjectRenderer* r = walker->renderer();
        // Without a necklace picture there is nothing to fade in; the sequence goes on at once
        // rather than never finishing.
        if (doMyAnim && r && r->MyNeckless) {
            r->PlayAnimNeckless([me, delay, completeAction]() {
                if (MyObjectBehaviour* w = me.Get()) w->StartCoroutine(IWaitAction(delay, completeAction));
            });
        } else {
            walker->StartCoroutine(IWaitAction(delay, std::move(completeAction)));
        }
    };
    if (asParrot)
        self.ParrotMoveToPos(target->position2D(), std::move(arrive), false);
    else
        self.MoveToPos(target->position2D(), std::move(arrive), false);
}

// The arguments are taken by value so that the coroutine owns them while it waits.
Routine ObjectMovement::IWaitAction(float delay, Action completeAction) {
    co_await Seconds{delay};
    if (completeAction) completeAction();
}

void ObjectMovement::StopAutoMove(MyObjectBehaviour& self) {
    self.PlayMyAim(MyObjectState::Droped);
    self.canResetDir = false;
    // Update needs both flags to start a pacing walk, so clearing them keeps the piece from
    // setting off again.
    self.IsFreeMoving = false;
    if (self.movingTween) self.movingTween->Kill(false);
}

void ObjectMovement::Pace(MyObjectBehaviour& self) {
    // Keeps Update from starting another walk on each frame while this one runs.
    self.canResetDir = false;
    Vec3 p = self.transform().position();
    // Measured from the middle of the view, so that pacing works on every sub-level's map and not
    // only on the first one, which sits at the world origin.
    float middle = GameplayLink::Current().CameraBound().x;
    Vec3 step = p.x >= middle ? Vec3{-1, 0, 0} : Vec3{1, 0, 0};
    // From x 2 with the left edge at -5, this gives 2 - 1 - 6.5 = -5.5, and stopping 1.5 short of
    // that leaves the piece at -4, one unit inside the edge.
    Vec3 to = self.CalculateOppositePos(p + step, p, 0.5f);
    Handle<MyObjectBehaviour> weak(&self);
    self.MoveToPos({to.x, to.y}, [weak] {
        if (MyObjectBehaviour* me = weak.Get()) me->ResetDirection();
    }, false);
}

Routine ObjectMovement::CatMoveOutScreen(MyObjectBehaviour& self, MyObjectBehaviour* item) {
    if (!self.isInited) co_return;
    Handle<MyObjectBehaviour> cat(item);
    float waited = 0;
    while (waited < 1.5f) {
        if (LevelManager* lm = self.myLevelManager.Get()) lm->ObjecDropedCallBack(cat.Get());
        co_await NextFrame{};
        waited += Time::deltaTime();
    }
    co_await Seconds{2.0f};
    MyObjectBehaviour* c = cat.Get();
    // Read only after both waits, so a cat that is no longer correct by then does not leave.
    if (c && c->IsCorrect)
        if (LevelManager* lm = self.myLevelManager.Get()) lm->CheckWaterInMap(c, nullptr);
}

}  // namespace wf
