/*
 * Plays out what follows a landing as coroutines that show a feeling, wait, and then send an
 * animal walking. Pieces can be destroyed during a wait or a walk, so each routine turns its
 * pointers into handles before the first co_await and asks the handles again afterwards, giving up
 * or skipping a step when a piece is gone. The result reaches the LevelManager from the walk
 * callbacks or, for the cradle, from the routine itself. PlayAnimDrain is the exception: it only
 * times a drain's animation and collider.
 */
#include "puzzle/referee/RefereeSequences.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "puzzle/movement/ObjectMovement.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {

Routine RefereeSequences::IsShowEmotionSeeFood(LevelManager& lm, MyObjectBehaviour* item, MyObjectBehaviour* target) {
    if (!item || !target) co_return;
    Handle<MyObjectBehaviour> cat(item), food(target);
    Handle<LevelManager> me(&lm);
    lm.PlayEmotionEffect(item, EffectType::Question);
    // The count goes up before CheckCondition so that the win test sees this meal. The food is
    // switched off even if the cat or the manager is gone.
    item->CatMoveToPos(target->position2D(), [me, cat, food] {
        MyObjectBehaviour* c = cat.Get();
        if (c) {
            if (me) me->PlayEmotionEffect(c, EffectType::Heart);
            c->IsPreset = false;
            c->NumbeIteCount += 1;
        }
        if (me) me->CheckCondition();
        if (MyObjectBehaviour* f = food.Get()) f->gameObject().SetActive(false);
    }, false);
    item->PlayMyAim(MyObjectState::DoingAction);
    co_await Seconds{0.1f};
    // Started 0.1 s after the walk was ordered, without waiting for its callback, and run on the
    // cat itself.
    if (MyObjectBehaviour* c = cat.Get()) c->StartCoroutine(ObjectMovement::CatMoveOutScreen(*c, c));
}

Routine RefereeSequences::IShowEmotionQuestionThenMove(LevelManager& lm, MyObjectBehaviour* main,
                                                       MyObjectBehaviour* target, EffectType effectTarget,
                                                       float /*delayTime*/) {
    if (!main || !target) co_return;
    Handle<MyObjectBehaviour> walker(main), item(target);
    Handle<LevelManager> me(&lm);
    lm.PlayEmotionEffect(main, EffectType::Question);
    co_await Seconds{1.5f};
    MyObjectBehaviour* m = walker.Get();
    MyObjectBehaviour* t = item.Get();
    if (!m || !t) co_return;
    // The target's type decides the ending. An item leads to a waiting verdict and leaves the
    // walker's count alone; anything else, such as dog food, is counted and goes to the win test.
    if (t->MyType == ObjectType::OtherObject) {
        m->MoveToTarget(t, [me, walker, effectTarget] {
            if (!me) return;
            me->PlayEmotionEffect(walker.Get(), effectTarget);
            me->StartWaitingVerdict();
        }, false, 0);
        co_return;
    }
    m->PlayMyAim(MyObjectState::DoingAction);
    m->MoveToTarget(t, [me, walker, effectTarget] {
        MyObjectBehaviour* w = walker.Get();
        if (w) w->NumbeIteCount += 1;
        if (!me) return;
        me->PlayEmotionEffect(w, effectTarget);
        me->CheckCondition();
    }, false, 0.5f);
    // Measured from the order to walk, not from the arrival: the walker is sent off the screen 2 s
    // after it was told to go.
    co_await Seconds{2.0f};
    if (MyObjectBehaviour* w = walker.Get()) {
        w->IsPreset = false;
        w->StartCoroutine(ObjectMovement::CatMoveOutScreen(*w, w));
    }
}

Routine RefereeSequences::IShowEmotionSeeBoneThenMove(LevelManager& lm, MyObjectBehaviour* main,
                                                      MyObjectBehaviour* target, EffectType /*effectTarget*/,
                                                      float delayTime) {
    if (!main || !target) co_return;
    Handle<MyObjectBehaviour> dog(main), bone(target);
    Handle<LevelManager> me(&lm);
    // Switched on for the length of the wait and off again below, just before the dog sets out.
    lm.PlayAnimSeeBone(main, EffectType::SeeBone, true);
    co_await Seconds{delayTime};
    MyObjectBehaviour* d = dog.Get();
    MyObjectBehaviour* b = bone.Get();
    if (!d || !b || b->MyType != ObjectType::Bone) co_return;
    lm.PlayAnimSeeBone(d, EffectType::SeeBone, false);
    d->PlayMyAim(MyObjectState::DoingAction);
    d->MoveToTarget(b, [me, dog, bone] {
        MyObjectBehaviour* d2 = dog.Get();
        MyObjectBehaviour* b2 = bone.Get();
        if (!d2) return;
        // Read before the bone is switched off. If the bone is already gone, the dog's own
        // position serves as the point to move away from.
        Vec2 at = b2 ? b2->position2D() : d2->position2D();
        if (b2) b2->gameObject().SetActive(false);
        d2->PlayMyAim(MyObjectState::SuckBone);
        if (me) me->PlayEmotionEffect(d2, EffectType::Heart);
        d2->MoveAwayBoneTarget(at, [dog] {
            if (MyObjectBehaviour* d3 = dog.Get()) d3->PlayMyAim(MyObjectState::SuckBone);
        });
    }, false, 0);
}

Routine RefereeSequences::IShowEmotionQuestionThenMoveForCradle(LevelManager& lm, MyObjectBehaviour* main,
                                                                MyObjectBehaviour* target, EffectType effectTarget,
                                                                float delayTime) {
    if (!main || !target) co_return;
    Handle<MyObjectBehaviour> walker(main), cradle(target);
    Handle<LevelManager> me(&lm);
    lm.PlayEmotionEffect(main, EffectType::Question);
    co_await Seconds{delayTime};
    MyObjectBehaviour* m = walker.Get();
    MyObjectBehaviour* c = cradle.Get();
    // A visitor that drops out here does not raise the count below.
    if (!m || !c) co_return;
    m->MoveToTarget(c, [me, walker, effectTarget] {
        if (me) me->PlayEmotionEffect(walker.Get(), effectTarget);
    }, false, 0);
    // The win test waits for the second visitor.
    lm.count += 1;
    // Starting from a count of 0, the first routine makes it 1 and skips the test, and the second
    // makes it 2 and runs it. This happens as the second visitor sets out, not when it arrives.
    if (lm.count > 1) lm.CheckCondition();
}

// Takes 5.5 s in all: 3.5 s open, 0.5 s closing with the collider still on, then 1.5 s with it off
// before the drain is spent. The handle is tested after each wait.
Routine RefereeSequences::PlayAnimDrain(LevelManager& lm, MyObjectBehaviour* item) {
    if (!item || item->MyType != ObjectType::Drain || item->MyState != MyObjectState::Droped) co_return;
    Handle<MyObjectBehaviour> drain(item);
    Handle<LevelManager> me(&lm);
    item->PlayMyAim(MyObjectState::DoingAction);
    if (BoxCollider2D* box = item->boxCollider()) box->SetEnabled(true);
    co_await Seconds{3.5f};
    if (!drain) co_return;
    drain->PlayMyAim(MyObjectState::Disable);
    co_await Seconds{0.5f};
    if (!drain) co_return;
    if (BoxCollider2D* box = drain->boxCollider()) box->SetEnabled(false);
    co_await Seconds{1.5f};
    if (!drain) co_return;
    drain->listDrainToburst.clear();
    if (me) me->listDrain.clear();
    // The state stays Disable although the Droped animation is played next, so the test at the top
    // refuses to run this drain again.
    drain->MyState = MyObjectState::Disable;
    drain->PlayMyAim(MyObjectState::Droped);
}

}  // namespace wf
