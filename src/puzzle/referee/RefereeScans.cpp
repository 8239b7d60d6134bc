/*
 * Makes landed pieces act on each other. GoalScanEntry handles one goal and tells its caller
 * whether to stop walking the goals, while HostileScan walks the whole object list itself. Both
 * look up a partner through the LevelManager, mark the pieces involved as Disable or DoingAction,
 * and then start an attack, a walk or a routine of RefereeSequences. HostileScan acts only on
 * pieces still in Droped, so that marking keeps a busy piece from being taken up again. The
 * actions finish later, in callbacks that hold handles and report back through Process or
 * CheckCondition.
 */
#include "puzzle/referee/RefereeScans.h"

#include "engine/core/GameObject.h"
#include "player/UserDataService.h"
#include "puzzle/interactions/TriggerRules.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/referee/RefereeSequences.h"

namespace wf {
namespace {
// Accepts null, so the result of a lookup can be passed straight in.
bool Landed(const MyObjectBehaviour* o) { return o && o->MyState == MyObjectState::Droped; }
}  // namespace

// One goal of the scan; true when it ends the walk (whether or not its sequence could start).
bool RefereeScans::GoalScanEntry(LevelManager& lm, MyObjectBehaviour& g) {
    using N = SpecificName;
    // Food is the one goal whose state is tested here; the other kinds act in whatever state the
    // caller passes them. Food still on its way returns false, so the walk goes on to the next
    // goal.
    if (g.MyType == ObjectType::Food) {
        if (g.MyState != MyObjectState::Droped) return false;
        if (g.MyName == N::CatFood) {
            if (MyObjectBehaviour* cat = lm.FindMyObjectWithType(ObjectType::Cat, false)) {
                // Only the food is marked here, which is enough to make the Droped test above turn
                // it away next time.
                g.MyState = MyObjectState::Disable;
                g.PlayMyAim(MyObjectState::DoingAction);
                lm.StartCoroutine(RefereeSequences::IsShowEmotionSeeFood(lm, cat, &g));
            }
        } else if (g.MyName == N::DogFood) {
            if (MyObjectBehaviour* dog = lm.FindMyObjectWithType(ObjectType::GoodDog, true)) {
                g.MyState = MyObjectState::DoingAction;
                dog->MyState = MyObjectState::DoingAction;
                dog->StopAutoMove();
                // The food is not an OtherObject, so the routine takes its second branch: the dog
                // walks to the bowl, its item count goes up, the win test runs, and the dog then
                // leaves the screen.
                lm.StartCoroutine(RefereeSequences::IShowEmotionQuestionThenMove(lm, dog, &g, EffectType::Heart, 0));
            }
        }
        return true;
    }
    if (g.MyType == ObjectType::GoodDog) {
        if (MyObjectBehaviour* cat = lm.FindMyObjectWithType(ObjectType::Cat, false)) {
            g.MyState = MyObjectState::DoingAction;
            cat->MyState = MyObjectState::DoingAction;
            cat->StopAutoMove();
            // The attack ends some time after this method has returned, so the callback holds a
            // handle and does nothing if the manager is gone by then.
            Handle<LevelManager> me(&lm);
            g.AttackTarget(cat, [me] { if (me) me->Process(); });
        }
        return true;
    }
    if (g.MyType != ObjectType::OtherObject) return false;
    Handle<LevelManager> me(&lm);
    auto checkCondition = [me] { if (me) me->CheckCondition(); };
    switch (g.MyName) {
        case N::Neckless: {
            // The cat is preferred; the good dog goes only where the map has no cat to offer.
            MyObjectBehaviour* walker = lm.FindMyObjectWithType(ObjectType::Cat, false);
            if (!walker) walker = lm.FindMyObjectWithType(ObjectType::GoodDog, false);
            if (walker) {
                g.MyState = MyObjectState::DoingAction;
                walker->MyState = MyObjectState::DoingAction;
                walker->StopAutoMove();
                walker->MoveToTarget(&g, checkCondition, true, 0);
            }
            break;
        }
        // Needs no animal, so the win test runs at once.
        case N::NameText: lm.CheckCondition(); break;
        case N::CatToy:
            if (MyObjectBehaviour* cat = lm.FindMyObjectWithType(ObjectType::Cat, false)) {
                g.MyState = MyObjectState::DoingAction;
                cat->MyState = MyObjectState::DoingAction;
                cat->StopAutoMove();
                cat->MoveToTarget(&g, checkCondition, false, 1.2f);
            }
            break;
        case N::Flaid:
            if (MyObjectBehaviour* boss = lm.FindMyObjectWithTypeAndName(ObjectType::BadDog, N::Boss, false)) {
                // Disable takes the boss out of HostileScan, which acts only on Droped pieces. A
                // map without a boss still uses up the flask and gets its win test.
                boss->MyState = MyObjectState::Disable;
                boss->PlayMyAim(MyObjectState::Disable);
            }
            g.MyState = MyObjectState::Disable;
            lm.CheckCondition();
            break;
        case N::Cradle: {
            MyObjectBehaviour* dog = lm.FindMyObjectWithType(ObjectType::GoodDog, false);
            MyObjectBehaviour* cat = lm.FindMyObjectWithType(ObjectType::Cat, false);
            // Both animals are needed; with only one of them found, neither is sent.
            if (dog && cat) {
                dog->StopAutoMove();
                cat->StopAutoMove();
                // Busy from here on, so that the next landing report does not send them again.
                dog->MyState = MyObjectState::DoingAction;
                cat->MyState = MyObjectState::DoingAction;
                // Here the 1.2 s does count as the wait before walking. Each of the two routines
                // raises the manager's count, and the second one to do so asks for the win test.
                lm.StartCoroutine(RefereeSequences::IShowEmotionQuestionThenMoveForCradle(lm, cat, &g, EffectType::Heart, 1.2f));
                lm.StartCoroutine(RefereeSequences::IShowEmotionQuestionThenMoveForCradle(lm, dog, &g, EffectType::Heart, 1.2f));
            }
            break;
        }
        // A goal of any other name starts nothing but still ends the walk.
        default: break;
    }
    return true;
}

// Lets each landed piece act once, in list order. States are read afresh for every entry, so order
// matters: if a good dog comes first and attacks a bad dog, both become Disable and the bad dog's
// own entry is then passed over.
void RefereeScans::HostileScan(LevelManager& lm) {
    using N = SpecificName;
    // A copy, so that an action which changes the manager's list cannot upset the loop.
    auto all = lm.ListAllObject;
    Handle<LevelManager> me(&lm);
    for (auto& h : all) {
        MyObjectBehaviour* i = h.Get();
        if (!i || i->MustDrop || i->MyState != MyObjectState::Droped) continue;
        Handle<MyObjectBehaviour> hi(i);
        switch (i->MyType) {
            case ObjectType::GoodDog: {
                MyObjectBehaviour* b = lm.FindMyObjectWithType(ObjectType::Barrier, false);
                MyObjectBehaviour* d = lm.FindMyObjectWithType(ObjectType::BadDog, false);
                // Here continue leaves the switch and moves on to the next piece: a barrier
                // between the two dogs means no fight.
                if (b && d && LevelManager::BarrierIsBetween(b, i, d)) continue;
                // The good dog does not take on the boss. Landed also covers the case where no bad
                // dog was found.
                if (Landed(d) && d->MyName != N::Boss) {
                    // Stays set until the attack's callback clears it, which also makes the buff
                    // usable.
                    lm.BOB_isFighting = true;
                    i->MyState = MyObjectState::Disable;
                    d->MyState = MyObjectState::Disable;
                    i->AttackTarget(d, [me, hi] {
                        if (MyObjectBehaviour* bob = hi.Get()) bob->PlayMyAim(MyObjectState::Lay);
                        if (LevelManager* lm = me.Get()) {
                            lm->BOB_isFighting = false;
                            lm->isCanUseBuffBOB = true;
                        }
                    });
                }
                break;
            }
            case ObjectType::BadDog: {
                MyObjectBehaviour* b = lm.FindMyObjectWithType(ObjectType::Barrier, false);
                MyObjectBehaviour* c = lm.FindMyObjectWithType(ObjectType::Cat, false);
                MyObjectBehaviour* n = lm.FindMyObjectWithType(ObjectType::Bone, false);
                MyObjectBehaviour* m = lm.FindMyObjectWithTypeAndName(ObjectType::Cat, N::Muscle, false);
                // A barrier between this dog and the cat ends the dog's whole turn, including its
                // interest in a bone.
                if (b && c && LevelManager::BarrierIsBetween(b, i, c)) continue;
                // The order of the branches is the priority: a bone first, then the strong cat,
                // then an ordinary cat. The boss ignores bones and falls through to the cats.
                if (Landed(n) && i->MyName != N::Boss) {
                    i->MyState = MyObjectState::Disable;
                    n->MyState = MyObjectState::Disable;
                    lm.StartCoroutine(RefereeSequences::IShowEmotionSeeBoneThenMove(lm, i, n, EffectType::Heart, 0.5f));
                } else if (Landed(m)) {
                    i->MyState = MyObjectState::Disable;
                    m->MyState = MyObjectState::Disable;
                    if (MyObjectRenderer* r = m->renderer()) r->SetActiveShield(false);
                    Handle<MyObjectBehaviour> hm(m);
                    // Two steps follow each other: when the attack ends the strong cat moves to
                    // where the dog is, and only on arrival is the dog marked correct and the cat
                    // switched off. The win test comes last so that it sees both changes. If
                    // either piece is gone after the attack, the chain stops there.
                    m->AttackTarget(i, [me, hi, hm] {
                        MyObjectBehaviour* strong = hm.Get();
                        MyObjectBehaviour* dog = hi.Get();
                        if (!strong || !dog) return;
                        strong->MoveToPos(dog->position2D(), [me, hi, hm] {
                            if (MyObjectBehaviour* d2 = hi.Get()) d2->IsCorrect = true;
                            if (MyObjectBehaviour* s2 = hm.Get()) s2->gameObject().SetActive(false);
                            if (LevelManager* lm = me.Get()) lm->CheckCondition();
                        }, false);
                    });
                } else if (Landed(c) && c->MyName != N::Muscle) {
                    // When the manager holds the attack back, this leaves before the win is
                    // cleared or either piece is marked.
                    if (lm.HoldForLastChance(*i, *c)) break;
                    lm.isWin = false;
                    i->MyState = MyObjectState::DoingAction;
                    c->StopAutoMove();
                    c->MyState = MyObjectState::DoingAction;
                    i->AttackTarget(c, [me] { if (me) me->Process(); });
                }
                break;
            }
            case ObjectType::OtherObject: {
                lm.isWin = false;
                MyObjectBehaviour* u = lm.FindMyObjectWithType(ObjectType::Cat, false);
                if (!u) u = lm.FindMyObjectWithType(ObjectType::GoodDog, false);
                // An animal already busy with an earlier item is no longer Droped, so a second
                // item does not scare it again.
                if (!Landed(u)) break;
                i->MyState = MyObjectState::DoingAction;
                u->MyState = MyObjectState::DoingAction;
                u->StopAutoMove();
                if (i->MyName == N::Glass || i->MyName == N::Vase) {
                    PuzzleServices::PlaySFX("Broken_glass_1");
                    u->MoveAwayTarget(i->position2D(), [me] { if (me) me->Process(); });
                } else {
                    // The item is an OtherObject, so the routine ends in StartWaitingVerdict
                    // instead of the win test.
                    lm.StartCoroutine(RefereeSequences::IShowEmotionQuestionThenMove(lm, u, i, EffectType::SoulOut, 0));
                    if (UserDataService* rec = PuzzleServices::Record()) rec->isLoseByTrash = true;
                }
                break;
            }
            case ObjectType::Spider: {
                MyObjectBehaviour* web = lm.FindMyObjectWithType(ObjectType::SpiderWeb, true);
                // The spider is free to leave only once its web is disabled. Marking it Disable
                // keeps the next scan from sending it again.
                if (web && web->MyState == MyObjectState::Disable) {
                    i->MyState = MyObjectState::Disable;
                    i->StartCoroutine(TriggerRules::SpiderToMove(*i));
                }
                break;
            }
            default: break;
        }
    }
}

}  // namespace wf
