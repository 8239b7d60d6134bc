/*
 * Handles a piece entering the trigger of a catcher: thorn, bat, parrot or web, chosen by tag.
 * Dogs and food are reported at once, but a cat taken by a thorn or bat first waits for the
 * player's answer to a popup. ParrotAttackBatOrThorn then reads the isShowParrot flags set at the
 * catch and the referee's isUseParrotHelp. With help, a parrot is spawned, and its contact with
 * the cat runs ParrotPick and ParrotMove, which reports the cat; without help the cat is reported
 * as lost.
 */
#include "puzzle/interactions/TriggerRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "framework/screen/GUIName.h"
#include "player/UserDataService.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/interactions/ContactRules.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/objects/TagDefine.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {
namespace {
// Only Disable counts as out. A Droped piece can still be caught, which the parrot rule depends
// on.
bool Out(const MyObjectBehaviour& o) { return o.MyState == MyObjectState::Disable; }
void Report(MyObjectBehaviour& self) {
    if (LevelManager* lm = self.myLevelManager.Get()) lm->ObjecDropedCallBack(&self);
}
// The collider may sit on a child of the piece, so the parents are searched as well.
MyObjectBehaviour* PieceOf(Collider2D& c) {
    if (auto* b = c.GetComponent<MyObjectBehaviour>()) return b;
    return c.gameObject().GetComponentInParent<MyObjectBehaviour>();
}
}  // namespace

void TriggerRules::OnTriggerContact(MyObjectBehaviour& self, Collider2D* other) {
    if (!other || Out(self)) return;
    if (self.MyType == ObjectType::None || self.MyType == ObjectType::OtherObject || self.MyType == ObjectType::Bone)
        return;
    GameObject& go = other->gameObject();
    MyObjectBehaviour* catcher = PieceOf(*other);
    // A catch needs both sides free: the catcher neither disabled nor caught, and the piece not
    // already held. This keeps one catcher from taking two pieces once it is disabled.
    auto catcherFree = [&] { return catcher && !Out(*catcher) && !catcher->IsCatched && !self.IsCatched; };

    if (go.CompareTag(TagDefine::Trap)) {
        if (catcherFree()) Thorn(self, *catcher);
    } else if (go.CompareTag(TagDefine::Bat_Fly)) {
        // Remembered before the check, so the handles name the last bat touched even if it catches
        // nothing.
        self.Bat.Reset(&go);
        self.BatTransform.Reset(&go.transform());
        if (catcherFree()) BatCatch(self, *catcher);
    } else if (go.CompareTag(TagDefine::Parrot)) {
        self.Parrot.Reset(&go);
        // The parrot comes for a cat that a bat or a thorn holds, so the cat's own "caught" flag
        // cannot stop this rule; the parrot's state is what matters.
        if (catcher && !Out(*catcher) && self.MyType == ObjectType::Cat && self.MyState == MyObjectState::Droped)
            ParrotPick(self, *catcher);
    } else if (go.CompareTag(TagDefine::SpiderWeb)) {
        if (catcherFree()) Web(self, *catcher);
    }
}

void TriggerRules::OpenParrotHelp(MyObjectBehaviour& cat) {
    // The popup may outlive the cat, so the answer holds a handle and does nothing once the cat is
    // gone.
    Handle<MyObjectBehaviour> weak(&cat);
    auto answer = [weak] {
        if (MyObjectBehaviour* c = weak.Get()) c->ParrotAttackBatOrThorn();
    };
    // Both answers run the same code; what the player chose is read later from isUseParrotHelp.
    GameplayLink::Current().ShowGUI(GUIName::GUI_PopupParrotHelpHandler, {ParrotHelpData{answer, answer}});
}

void TriggerRules::Thorn(MyObjectBehaviour& self, MyObjectBehaviour& thorn) {
    LevelManager* lm = self.myLevelManager.Get();
    self.Thorn.Reset(&thorn.gameObject());
    self.ThornTransform.Reset(&thorn.transform());
    if (self.MyType == ObjectType::BadDog) {
        self.IsCorrect = false;
        self.MyState = MyObjectState::Disable;
        self.PlayMyAim(MyObjectState::Disable);
        self.SetActiveMyRope(false);
        Report(self);
        // Lets the disabled dog through the filter in ContactRules::OnSolidContact: if it then
        // falls into water, it plays DrowningHemstitch.
        self.isHemstitch = true;
    } else if (self.MyType == ObjectType::Cat) {
        self.IsCorrect = false;
        // Droped rather than Disable, because OnTriggerContact turns disabled pieces away and the
        // parrot picks up only a Droped cat.
        self.MyState = MyObjectState::Droped;
        self.myCat.Reset(&self.gameObject());
        self.CatTransform.Reset(&self.transform());
        self.PlayMyAim(MyObjectState::Hanging);
        self.SetActiveMyRope(false);
        thorn.StopAutoMove();
        thorn.Catch(&self);
        // Tells ParrotAttackBatOrThorn which catcher to deal with. No report is made here, since
        // the cat's fate is still open.
        if (UserDataService* rec = PuzzleServices::Record()) rec->isShowParrot_Thorn = true;
        if (lm) lm->SetThornMoving(false, &thorn.gameObject());
        OpenParrotHelp(self);
        self.isHemstitch = true;
    }
}

void TriggerRules::BatCatch(MyObjectBehaviour& self, MyObjectBehaviour& bat) {
    LevelManager* lm = self.myLevelManager.Get();
    switch (self.MyType) {
        case ObjectType::Food:
            // Food carried off by a bat becomes a required piece with a wrong result.
            self.MustDrop = true;
            self.IsCorrect = false;
            self.MyState = MyObjectState::Disable;
            self.PlayMyAim(MyObjectState::Hanging);
            self.SetActiveMyRope(false);
            bat.MyState = MyObjectState::Disable;
            bat.Catch(&self);
            Report(self);
            // The sub-level is lost at once; through the referee, so that it is still sent only once.
            if (lm) {
                lm->isWin = false;
                lm->isChecked = true;
                lm->Process();
            } else {
                // With no referee to pass it on, the loss goes straight to the gameplay.
                GameplayLink::Current().Process(false);
            }
            bat.MoveAwayTarget({0, 0}, nullptr);
            break;
        case ObjectType::BadDog:
            self.IsCorrect = false;
            self.MyState = MyObjectState::Disable;
            self.PlayMyAim(MyObjectState::Hanging);
            self.SetActiveMyRope(false);
            PuzzleServices::PlaySFX("Bat_catch_Dog");
            bat.MyState = MyObjectState::Disable;
            bat.Catch(&self);
            bat.MoveAwayTarget({0, 0}, nullptr);
            Report(self);
            break;
        case ObjectType::Cat:
            self.IsCorrect = false;
            // Kept at Droped for the same reason as in Thorn: the parrot must still be able to
            // take the cat.
            self.MyState = MyObjectState::Droped;
            self.PlayMyAim(MyObjectState::Hanging);
            self.SetActiveMyRope(false);
            PuzzleServices::PlaySFX("Bat_catch_Cat");
            bat.StopAutoMove();
            bat.Catch(&self);
            if (UserDataService* rec = PuzzleServices::Record()) rec->isShowParrot_Bat = true;
            // The referee hears nothing yet: the cat waits for the player's answer.
            OpenParrotHelp(self);
            break;
        default: break;
    }
}

void TriggerRules::ParrotPick(MyObjectBehaviour& self, MyObjectBehaviour& parrot) {
    if (self.MustDrop) {
        // The cat is released from its first catcher before the parrot takes it; ParrotMove raises
        // the flag again when it is set down.
        self.IsCatched = false;
        self.IsCorrect = true;
    }
    self.MyState = MyObjectState::Droped;
    self.PlayMyAim(MyObjectState::Hanging);
    parrot.MyState = MyObjectState::Disable;
    parrot.Catch(&self);
    self.StartCoroutine(ParrotMove(self, &parrot));
    GameplayLink::Current().SetResumeGame();
}

void TriggerRules::Web(MyObjectBehaviour& self, MyObjectBehaviour& web) {
    if (self.MyType == ObjectType::Food || self.MyType == ObjectType::Cat || self.MyType == ObjectType::BadDog) {
        self.IsCorrect = false;
        self.MyState = MyObjectState::Disable;
        self.PlayMyAim(MyObjectState::Hanging);
        self.SetActiveMyRope(false);
        web.Catch(&self);
        if (GameObject* g = web.Web_halk.Get()) g->SetActive(true);
        if (GameObject* g = web.Web_full.Get()) g->SetActive(false);
        web.MyState = MyObjectState::Disable;
        Report(self);
    }
    // Started for every type that gets this far, so the web comes loose even when it caught
    // nothing.
    self.StartCoroutine(SpiderWebIsDynamic(self, &web));
}

void TriggerRules::ParrotAttackBatOrThorn(MyObjectBehaviour& cat) {
    UserDataService* rec = PuzzleServices::Record();
    LevelManager* lm = cat.myLevelManager.Get();
    // Without a referee this is false, so the cat is treated as given up.
    bool paid = lm && lm->isUseParrotHelp;
    if (rec && rec->isShowParrot_Bat) {
        MyObjectBehaviour* bat = cat.Bat ? cat.Bat->GetComponent<MyObjectBehaviour>() : nullptr;
        if (paid) {
            PuzzleServices::PlaySFX("Parrot_coming");
            // The parrot appears where the bat is, so that it meets the cat hanging there. The cat
            // is reported by ParrotMove, not here.
            if (cat.BatTransform && lm) lm->SpawnParrot(cat.BatTransform->position());
            cat.StartCoroutine(BatMove(cat, bat));
        } else if (bat) {
            Handle<MyObjectBehaviour> weak(&cat);
            // The bat carries the cat off, and the report waits for its callback; the handle
            // covers a cat destroyed in the meantime.
            bat->MoveAwayTarget({0, 0}, [weak] {
                MyObjectBehaviour* c = weak.Get();
                if (!c) return;
                Report(*c);
                if (UserDataService* r = PuzzleServices::Record()) r->isShowHint = false;
            });
        }
    }
    if (rec && rec->isShowParrot_Thorn) {
        if (paid) {
            PuzzleServices::PlaySFX("Parrot_coming");
            if (cat.CatTransform && lm) lm->SpawnParrot(cat.CatTransform->position());
            cat.StartCoroutine(ThornMove(cat));
        } else {
            if (lm) lm->SetThornMoving(true, cat.Thorn.Get());
            // The cat is given back its collider and a dynamic body so that it falls from the
            // thorn; the drag of 5 slows the fall.
            if (BoxCollider2D* box = cat.boxCollider()) box->SetEnabled(true);
            if (Rigidbody2D* b = cat.body()) {
                b->SetBodyType(RigidbodyType2D::Dynamic);
                b->SetLinearDrag(5);
            }
            cat.transform().SetParent(cat.CatchPosition.Get(), true);
            cat.PlayMyAim(MyObjectState::Disable);
            // The result screen shows the thorn picture for a cat given up to a thorn.
            rec->isLoseByThorn = true;
            Report(cat);
            rec->isShowHint = false;
        }
    }
}

// Sets the cat down and sends the bird away. Counted from the pick, the descent starts at 1.5 s
// and takes 1.5 s, the cat gets its body back at 3.5 s, is reported at 3.7 s, and the bird leaves
// at 4.7 s. The bird is held by handle and looked up again after each wait, as it may be gone by
// then.
Routine TriggerRules::ParrotMove(MyObjectBehaviour& cat, MyObjectBehaviour* parrot) {
    Handle<MyObjectBehaviour> bird(parrot);
    co_await Seconds{1.5f};
    if (MyObjectBehaviour* p = bird.Get()) cat.movingTween = DOMoveY(p->transform(), -4.6f, 1.5f);
    co_await Seconds{2.0f};
    if (cat.MustDrop) {
        cat.IsCatched = true;  // set down safe: no longer a target for dogs
        cat.IsCorrect = true;
    }
    if (BoxCollider2D* box = cat.boxCollider()) box->SetEnabled(true);
    if (Rigidbody2D* b = cat.body()) b->SetBodyType(RigidbodyType2D::Dynamic);
    // The body is dynamic during the next wait and may drift, so the position is taken now and put
    // back after the change of parent.
    Vec3 at = cat.transform().position();
    co_await Seconds{0.2f};
    cat.transform().SetParent(cat.CatchPosition.Get(), true);
    cat.transform().SetPosition(at);
    if (Rigidbody2D* b = cat.body()) b->SetLinearDrag(5);
    cat.MyState = MyObjectState::Droped;
    cat.PlayMyAim(MyObjectState::Droped);
    Report(cat);
    co_await Seconds{1.0f};
    if (MyObjectBehaviour* p = bird.Get()) DOMove(p->transform(), {6, 6, 0}, 2.0f);
    co_await Seconds{1.0f};
    if (MyObjectBehaviour* p = bird.Get()) Destroy(&p->gameObject());
}

// Sends the bat off 3.5 s after the parrot is called. It passes no callback because ParrotMove
// makes the report.
Routine TriggerRules::BatMove(MyObjectBehaviour& /*cat*/, MyObjectBehaviour* bat) {
    Handle<MyObjectBehaviour> weak(bat);
    co_await Seconds{3.5f};
    if (MyObjectBehaviour* b = weak.Get()) b->MoveAwayTarget({0, 0}, nullptr);
}

// Thorns stand still for 3.5 s after the parrot is called, then move again.
Routine TriggerRules::ThornMove(MyObjectBehaviour& cat) {
    co_await Seconds{3.5f};
    if (LevelManager* lm = cat.myLevelManager.Get()) lm->SetThornMoving(true, cat.Thorn.Get());
}

// Drops the web 1.5 s after contact: both pictures are hidden and the body turns dynamic, with
// little mass and a high drag. A web destroyed during the wait ends the routine.
Routine TriggerRules::SpiderWebIsDynamic(MyObjectBehaviour& /*self*/, MyObjectBehaviour* web) {
    Handle<MyObjectBehaviour> weak(web);
    co_await Seconds{1.5f};
    MyObjectBehaviour* w = weak.Get();
    if (!w) co_return;
    if (GameObject* g = w->Web_full.Get()) g->SetActive(false);
    if (GameObject* g = w->Web_halk.Get()) g->SetActive(false);
    if (Rigidbody2D* b = w->body()) {
        b->SetBodyType(RigidbodyType2D::Dynamic);
        b->SetMass(0.1f);
        b->SetLinearDrag(5);
    }
}

// Hangs the silk on the catch root, shows it after 0.5 s, and 8 s later lifts the spider to height
// 6.5, so the climb runs from 8.5 s to 10.5 s. The silk is looked up again after the wait because
// it may be gone.
Routine TriggerRules::SpiderToMove(MyObjectBehaviour& spider) {
    if (GameObject* silk = spider.mySilk.Get()) silk->transform().SetParent(spider.RootCatch(), true);
    co_await Seconds{0.5f};
    if (GameObject* silk = spider.mySilk.Get()) silk->SetActive(true);
    co_await Seconds{8.0f};
    spider.movingTween = DOMoveY(spider.transform(), 6.5f, 2.0f);
}

}  // namespace wf
