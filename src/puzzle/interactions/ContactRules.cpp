/*
 * Settles a piece that has touched something solid. The tag of the other object picks one rule,
 * and that rule sets the piece's state, animation and IsCorrect before it reports to the
 * LevelManager, so the referee sees the finished result. Pieces already out of play are filtered
 * out first, except those marked isHemstitch. ReleaseRopes, StopBody and PlaySplash are small
 * steps the rules share, and other pieces' landing code uses them too.
 */
#include "puzzle/interactions/ContactRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/screen/GUIName.h"
#include "player/UserDataService.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/interactions/ObstacleController.h"
#include "puzzle/movement/ObjectMovement.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/objects/TagDefine.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {
// The collider's own object wins over the collision's gameObject. The result can be null, so
// callers test it.
GameObject* OtherObject(const Collision2D& c) {
    if (c.collider) return &c.collider->gameObject();
    return c.gameObject;
}
void Report(MyObjectBehaviour& self) {
    if (LevelManager* lm = self.myLevelManager.Get()) lm->ObjecDropedCallBack(&self);
}
}  // namespace

void ContactRules::ReleaseRopes(MyObjectBehaviour& self) {
    // Loops over a copy, so the loop stays valid even if OnCuted changes MyListRopes.
    auto ropes = self.MyListRopes;
    for (auto& h : ropes)
        if (RopeParent* r = h.Get()) r->OnCuted();
}

void ContactRules::StopBody(MyObjectBehaviour& self) {
    if (Rigidbody2D* b = self.body()) b->SetVelocity({0, 0});
}

void ContactRules::PlaySplash(int n) {
    static constexpr const char* names[] = {"Fall_into_water_1", "Fall_into_water_2", "Fall_into_water_3"};
    // n counts from one: 2 plays names[1]. Anything outside 1 to 3 is silent, including the 0 that
    // Water keeps when no splash is due.
    if (n >= 1 && n <= 3) PuzzleServices::PlaySFX(names[n - 1]);
}

void ContactRules::OnSolidContact(MyObjectBehaviour& self, const Collision2D* other) {
    if (self.IsSummoning) return;
    // Every contact of a landed piece restarts its idle animation.
    if (self.MyState == MyObjectState::Droped) {
        self.MyState = MyObjectState::Droped;
        self.PlayMyAim(MyObjectState::Droped);
    }
    // Tested only here, so a landed piece restarts its idle animation even when there is no other
    // party.
    if (!other) return;
    GameObject* go = OtherObject(*other);
    if (!go) return;
    // One result per piece: once landed or disabled it ignores further contacts. A piece marked
    // isHemstitch by a thorn is let through, so it can still reach water or a cage after its
    // catch.
    bool outOfPlay = self.MyState == MyObjectState::Droped || self.MyState == MyObjectState::Disable;
    if (outOfPlay && !self.isHemstitch) return;

    if (go->CompareTag(TagDefine::Ground)) {
        // A hemstitched piece passes the filter above, but the floor must not settle it a second
        // time.
        if (!self.isHemstitch) Ground(self);
    } else if (go->CompareTag(TagDefine::Cage)) {
        Cage(self, *other);
    } else if (go->CompareTag(TagDefine::DeadArea)) {
        DeadArea(self);
    } else if (go->CompareTag(TagDefine::Obstacle)) {
        Obstacle(self);
    } else if (go->CompareTag(TagDefine::Water)) {
        Water(self, *other);
    }
}

void ContactRules::Ground(MyObjectBehaviour& self) {
    LevelManager* lm = self.myLevelManager.Get();
    // Only a cat that has to drop gets the food check and the walk out; Muscle is left out, and a
    // preset cat is checked but stays.
    if (self.MyType == ObjectType::Cat && self.MustDrop && self.MyName != SpecificName::Muscle) {
        if (lm) lm->CheckFoodInMap(&self);
        if (!self.IsPreset) self.StartCoroutine(ObjectMovement::CatMoveOutScreen(self, &self));
    }
    if (self.MyName == SpecificName::Boss) PuzzleServices::PlaySFX("Big_boss_Dog");
    // This tests the name, while the cage, obstacle and water rules test the type BadDog.
    if (self.MyName == SpecificName::BadDog) {
        self.MyState = MyObjectState::Droped;
        self.PlayMyAim(MyObjectState::Droped);
        PuzzleServices::PlaySFX(Str("Dog", Random::Range(0, 1)));
    }
    if (self.MyType == ObjectType::Chest) {
        // Stays null for a chest with another name, which then opens no popup and leaves the
        // recorded buff as it was.
        const char* buff = nullptr;
        switch (self.MyName) {
            case SpecificName::ChestBob: buff = "bob"; break;
            case SpecificName::ChestHint: buff = "hint"; break;
            case SpecificName::ChestCage: buff = "cage"; break;
            default: break;
        }
        if (buff) {
            if (UserDataService* rec = PuzzleServices::Record()) rec->buffInChestOpened = buff;
            GameplayLink::Current().ShowGUI(GUIName::GUI_PopupChestHandler, {});
        }
    }
    // Reaching the floor is right only for a piece that had to drop; for the others the same
    // landing counts as wrong.
    self.IsCorrect = self.MustDrop;
    // A piece something has caught ends as Disable, so the trigger rules ignore it from now on; a
    // free one ends as Droped and can still be caught.
    self.MyState = self.IsCatched ? MyObjectState::Disable : MyObjectState::Droped;
    self.PlayMyAim(self.MyState);
    self.SetActiveMyRope(false);
    if (self.MustDrop || self.MyName == SpecificName::Muscle)
        if (MyObjectRenderer* r = self.renderer()) r->SetActiveShield(true);
    StopBody(self);
    Report(self);
    ReleaseRopes(self);
    PuzzleServices::MediumHaptic();
}

void ContactRules::Cage(MyObjectBehaviour& self, const Collision2D& other) {
    StopBody(self);
    // A caged dog is out for good, while other pieces merely count as landed.
    self.MyState = self.MyType == ObjectType::BadDog ? MyObjectState::Disable : MyObjectState::Droped;
    self.PlayMyAim(self.MyState);
    self.SetActiveMyRope(false);
    // Only ever raises the flag: a piece that did not have to drop keeps the value it came with.
    if (self.MustDrop) self.IsCorrect = true;
    Report(self);
    ReleaseRopes(self);
    // The cage reacts last, after the piece is settled; DoAction leads to Cage::DoMyACtion, which
    // closes the door.
    if (GameObject* go = OtherObject(other))
        if (auto* obstacle = go->GetComponent<ObstacleController>()) obstacle->DoAction();
}

void ContactRules::DeadArea(MyObjectBehaviour& self) {
    StopBody(self);
    // Loose objects other than the necklace just stop here: no state change and no report.
    if (self.MyType == ObjectType::OtherObject && self.MyName != SpecificName::Neckless) return;
    // The necklace is reported twice, as the game always did.
    int times = self.MyName == SpecificName::Neckless ? 2 : 1;
    for (int i = 0; i < times; ++i) {
        self.MyState = MyObjectState::Droped;
        self.PlayMyAim(MyObjectState::Droped);
        self.IsCorrect = false;
        self.SetActiveMyRope(false);
        Report(self);
        ReleaseRopes(self);
    }
}

void ContactRules::Obstacle(MyObjectBehaviour& self) {
    // Obstacles matter to dogs only; a cat or food touching one keeps its state and speed.
    if (self.MyType != ObjectType::BadDog) return;
    StopBody(self);
    self.MyState = MyObjectState::Obstacle;
    self.PlayMyAim(MyObjectState::Obstacle);
    self.SetActiveMyRope(false);
    if (self.MustDrop) self.IsCorrect = true;
    Report(self);
}

void ContactRules::Water(MyObjectBehaviour& self, const Collision2D& other) {
    int n = 0;
    if (self.MyType == ObjectType::BadDog) {
        self.PlayMyAim(self.isHemstitch ? MyObjectState::DrowningHemstitch : MyObjectState::Drowning);
        n = Random::Range(1, 4);
        self.MyState = MyObjectState::Disable;
    } else {
        // Provisional for a bone, which the block below turns to Disable before the report.
        self.MyState = MyObjectState::Droped;
    }
    if (self.MyType == ObjectType::Cat) {
        if (self.isHemstitch) {
            self.PlayMyAim(MyObjectState::DrowningHemstitch);
        } else {
            self.PlayMyAim(MyObjectState::Drowning);
            PuzzleServices::PlaySFX("Cat_hurt");
            if (UserDataService* rec = PuzzleServices::Record()) {
                // The cat was lost to water, so the marks for the other ways of losing are
                // cleared.
                rec->isLoseByTrash = false;
                rec->isLoseByThorn = false;
            }
        }
        n = Random::Range(1, 4);
    }
    if (self.MyType == ObjectType::Bone) {
        self.PlayMyAim(MyObjectState::Drowning);
        self.MyState = MyObjectState::Disable;
        n = Random::Range(1, 4);
    }
    if (self.MyType == ObjectType::None) {
        self.PlayMyAim(MyObjectState::Drowning);
        n = Random::Range(1, 4);
    }
    self.SetActiveMyRope(false);
    self.IsCorrect = false;
    Report(self);
    ReleaseRopes(self);
    // The piece sinks: through the water and through every floor.
    if (BoxCollider2D* mine = self.boxCollider()) {
        // Without this the body would rest on the water's collider or on a floor below instead of
        // sinking.
        if (other.collider) Physics2D::IgnoreCollision(mine, other.collider, true);
        for (GameObject* g : GameObject::FindGameObjectsWithTag(TagDefine::Ground))
            if (auto* box = g->GetComponent<BoxCollider2D>()) Physics2D::IgnoreCollision(mine, box, true);
    }
    PlaySplash(n);
}

}  // namespace wf
