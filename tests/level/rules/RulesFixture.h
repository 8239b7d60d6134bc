#pragma once
// A built map with a referee, pieces made from their real templates beside the builder's (dogs,
// water, floors, bats...), a recording gameplay driver and the sounds that would have been heard.

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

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

    // A piece made from its real template (assets/Prefabs/Pieces/<name>) at a world position. A held
    // piece stays where it is put, its body kinematic as if a rope held it, until Drop or Land lets
    // it go; a piece that is not held falls at once.
    template <class T = MyObjectBehaviour>
    T* AddPiece(const std::string& name, Vec3 at, bool held = true) {
        GameObject* go = Place(name, at);
        T* piece = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(piece, nullptr) << name << " has no " << typeid(T).name();
        if (piece && held)
            if (Rigidbody2D* b = piece->body(); b && b->bodyType() == RigidbodyType2D::Dynamic) {
                b->SetBodyType(RigidbodyType2D::Kinematic);
                heldBodies.emplace_back(b);
            }
        return piece;
    }
    // Any template of the piece folder (floors, water, cages, dead areas...) at a world position.
    GameObject* Place(const std::string& name, Vec3 at, Vec2 scale = {1, 1}) {
        GameObject* go = TemplateLibrary::Current().Instantiate("Prefabs/Pieces/" + name, &map->transform());
        EXPECT_NE(go, nullptr) << name;
        if (!go) return nullptr;
        go->transform().SetPosition(at);
        go->transform().SetLocalScale({scale.x, scale.y, 1});
        return go;
    }
    // Lets a held piece fall, as a cut does: the body is dynamic again and the piece is Dropping.
    void Drop(MyObjectBehaviour* piece) {
        if (Rigidbody2D* b = piece->body())
            for (auto& h : heldBodies)
                if (h == b) b->SetBodyType(RigidbodyType2D::Dynamic);
        piece->MyState = MyObjectState::Dropping;
    }
    // Drops a piece from just above the map's floor at its own x and runs frames until its
    // landing rule has run (at most 3 s); the floor is a long Floor made on first use.
    void Land(MyObjectBehaviour* piece) {
        if (!floor) floor = Place("Floor", {0, kFloorY, 0}, {5, 1});
        piece->transform().SetPosition({piece->transform().position().x, kFloorY + 0.8f, 0});
        Drop(piece);
        RunUntil([&] { return piece->MyState != MyObjectState::Dropping; }, 3);
    }
    // Frames until done() or seconds run out; the seconds waited.
    template <class Fn>
    float RunUntil(Fn&& done, float seconds) {
        float waited = 0;
        while (!done() && waited < seconds) {
            engine->Step();
            waited += engine->options().frameTime;
        }
        return waited;
    }
    // A contact as the engine reports it to the piece.
    static Collision2D Contact(GameObject* other) {
        Collision2D c;
        c.gameObject = other;
        c.collider = other->GetComponentInChildren<Collider2D>();
        return c;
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
        return RunUntil([&] { return !driver.verdicts.empty(); }, seconds);
    }
    // Forgets the map's pieces before the next case of a table builds a new map.
    void NextCase() {
        driver = RecordingGameplayLink{};
        driver.fixedBound = true;
        floor = nullptr;
        heldBodies.clear();
        DestroyImmediate(map);
        map = nullptr;
    }

    static constexpr float kFloorY = -6.5f;

    RecordingGameplayLink driver;
    LevelManager* lm = nullptr;
    GameObject* floor = nullptr;
    std::vector<Handle<Rigidbody2D>> heldBodies;
};

}  // namespace wf::test
