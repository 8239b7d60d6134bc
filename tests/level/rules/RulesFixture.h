#pragma once
// A built map with a referee, pieces added beside the builder's (dogs, water, floors, bats...),
// a recording gameplay driver and the sounds that would have been heard.

#include <algorithm>
#include <string>

#include "../builder/MapFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"

namespace wf::test {

class RulesTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        driver.fixedBound = true;
        GameplayLink::Set(&driver);
    }
    void TearDown() override {
        GameplayLink::Set(nullptr);
        MapTest::TearDown();
    }

    // Builds the diagram (an empty one when none is given) and remembers the map's referee.
    void BuildMap(const DiagramText& d = DiagramText{}) {
        Build(d.Text());
        ASSERT_TRUE(built);
        lm = map->GetComponent<LevelManager>();
    }
    // The rope scan, depth stacking and Init, as the builder and the driver run them.
    void StartMap() {
        lm->ReloadObj();
        lm->SetDeepAnimal();
        lm->Init();
    }

    // A piece with a body, a box and a renderer child, as the templates make them.
    template <class T = MyObjectBehaviour>
    T* AddPiece(ObjectType type, SpecificName name, Vec3 at, bool mustDrop = false, const std::string& tag = "Untagged",
                bool dynamic = false) {
        GameObject* go = GameObject::Create(Str(static_cast<int>(type), "_", static_cast<int>(name)), &map->transform());
        go->SetTag(tag);
        go->transform().SetPosition(at);
        auto* body = go->AddComponent<Rigidbody2D>();
        body->SetBodyType(dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
        go->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
        GameObject* r = GameObject::Create("Renderer", &go->transform());
        auto* rend = r->AddComponent<MyObjectRenderer>();
        GameObject* root = GameObject::Create("RootCatch", &r->transform());
        rend->RootCatch.Reset(&root->transform());
        T* piece = go->AddComponent<T>();
        piece->MyType = type;
        piece->MyName = name;
        piece->MustDrop = mustDrop;
        piece->MyRenderer.Reset(rend);
        return piece;
    }
    // A tagged static collider: floors, water, dead areas, cages, obstacles.
    GameObject* AddZone(const std::string& tag, Vec3 at, Vec2 size = {12, 1}) {
        GameObject* go = GameObject::Create(tag, &map->transform());
        go->SetTag(tag);
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    // A contact as the engine reports it to the piece.
    static Collision2D Contact(GameObject* other) {
        Collision2D c;
        c.gameObject = other;
        c.collider = other->GetComponent<Collider2D>();
        return c;
    }
    // Lands a piece on the map's floor through its own contact rule.
    void Land(MyObjectBehaviour* piece) {
        if (!floor) floor = AddZone("Ground", {0, -7.2f, 0});
        piece->MyState = MyObjectState::Dropping;
        Collision2D c = Contact(floor);
        piece->OnMyCollisionEnter2D(&c);
    }
    // Cuts a rope as the rope cutter does: the rope goes, then every piece it held asks whether
    // it still hangs.
    void Cut(RopeParent* rope) {
        rope->IsCuted = true;
        rope->gameObject().SetActive(false);
        rope->OnCuted();
        for (auto& h : lm->ListAllObject)
            if (MyObjectBehaviour* o = h.Get(); o && o->IsContainRope(rope)) {
                lm->ResetPath();
                (void)o->IsRopeConected();
            }
        lm->CheckRopeCuttedToDrain(rope);
    }
    RopeParent* RopeOf(PuzzleController* pc, const std::string& id) {
        for (auto& l : pc->ListLines)
            if (l.MxObj.Id == id) return l.gameObject->GetComponent<RopeParent>();
        return nullptr;
    }

    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Current()->backend()); }
    bool Heard(const std::string& clip) {
        auto effects = Sounds().EventsOf(AudioRequest::Effect);
        return std::any_of(effects.begin(), effects.end(), [&](auto& e) { return e.clip == clip; });
    }
    bool Told(MyObjectBehaviour* piece) const {
        return std::any_of(lm->ListObjectDroped.begin(), lm->ListObjectDroped.end(), [&](auto& h) { return h == piece; });
    }
    // Frames until the driver has a verdict or seconds run out; the seconds waited.
    float RunUntilVerdict(float seconds) {
        float waited = 0;
        while (driver.verdicts.empty() && waited < seconds) {
            engine->Step();
            waited += engine->options().frameTime;
        }
        return waited;
    }

    RecordingGameplayLink driver;
    LevelManager* lm = nullptr;
    GameObject* floor = nullptr;
};

}  // namespace wf::test
