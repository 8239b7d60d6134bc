/*
 * Checks that transforms, Rigidbody2D components and the Box2D bodies behind them stay in
 * agreement. Changes made by code go from the transform or collider to the body at the next
 * physics step, and the motion of simulated bodies comes back to the transform afterwards. Most
 * tests build boxes, let a step pass so that the bodies exist, make one change, step again and
 * compare both sides. Where a test depends on an exact step it waits on the world's step counter,
 * because a frame need not contain a physics step.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"

namespace wf {
namespace {

using Bodies = test::PhysicsTest;

TEST_F(Bodies, KinematicBodyMovedByItsTransformCarriesWhatRestsOnIt) {
    GameObject* platform = MakeBox("Platform", {0, 0}, {4, 0.5f}, RigidbodyType2D::Kinematic);
    GameObject* box = MakeBox("Box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    // Lets the box drop from 1 onto the platform before anything moves.
    RunSeconds(1.0f);
    // Code moves the platform up a little every frame, as a tween would.
    for (int i = 0; i < 60; ++i) {
        // Each move starts from the position read back, so if physics pulled the platform back
        // even slightly the error would add up. Undisturbed, 60 moves of 0.02 give 1.2.
        Vec3 p = platform->transform().position();
        platform->transform().SetPosition({p.x, p.y + 0.02f, 0});
        engine->Step();
    }
    EXPECT_NEAR(platform->transform().position().y, 1.2f, 1e-4f) << "physics does not pull it back";
    EXPECT_NEAR(platform->GetComponent<Rigidbody2D>()->position().y, 1.2f, 1e-4f);
    // The box's centre rests 0.75 above the platform's: 0.25 for half the platform and 0.5 for
    // half the box.
    EXPECT_NEAR(box->transform().position().y, 1.2f + 0.75f, 0.05f) << "the box rode up with it";

    // A kinematic body given a velocity moves by it and ignores gravity.
    platform->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    RunSeconds(1.0f);
    // One second at speed 1 gives 1.0; the tolerance allows for a step more or less at the edge of
    // the run.
    EXPECT_NEAR(platform->transform().position().x, 1.0f, 0.04f);
    EXPECT_NEAR(platform->transform().position().y, 1.2f, 1e-4f);
}

TEST_F(Bodies, ChildCollidersBelongToTheBodyAboveAndScaleWithTheirTransform) {
    GameObject* cat = GameObject::Create("Cat");
    cat->transform().SetLocalScale({2, 2, 1});
    cat->AddComponent<Rigidbody2D>();
    // No body type means the paw gets no body of its own, so its collider has to find the cat's.
    // The cat's scale of 2 turns its size of 0.5 into 1, and its local x of 1 into 2 in the world.
    GameObject* paw = MakeBox("Paw", {0, 0}, {0.5f, 0.5f}, std::nullopt, &cat->transform());
    paw->transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(paw->GetComponent<BoxCollider2D>()->attachedRigidbody(), cat->GetComponent<Rigidbody2D>());
    MakeBox("Floor", {0, -3}, {10, 1}, std::nullopt);
    RunSeconds(2.0f);
    // The paw (1 x 1 once scaled) rests on the floor's top at -2.5, and the cat with it.
    EXPECT_NEAR(paw->transform().position().y, -2.0f, 0.05f);
    // The only collider sits 2 units to the side of the cat's origin, so an unchanged x on both
    // shows that the body came straight down without rolling over.
    EXPECT_NEAR(cat->transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(paw->transform().position().x, 2.0f, 0.05f);
}

TEST_F(Bodies, AColliderSwitchedOnBeforeItsBodyGetsOneFixture) {
    // Switched on in component order: the collider's switch makes the body, which takes its colliders.
    GameObject* box = GameObject::Create("Box");
    // Switched off first, so that adding the components does not enable them yet; SetActive(true)
    // then enables both in one go.
    box->SetActive(false);
    box->AddComponent<BoxCollider2D>()->size = {1, 1};
    auto* body = box->AddComponent<Rigidbody2D>();
    box->SetActive(true);
    int fixtures = 0;
    // Counted in Box2D's own list. Two would mean the collider had joined the body by itself and
    // was then taken in again by the body.
    for (b2Fixture* f = body->body()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    EXPECT_EQ(fixtures, 1);
}

// Runs frames until the physics world has taken one more step.
void StepPhysicsOnce(Engine& engine) {
    // Counts physics steps and not frames, since a frame can pass without one.
    const int64_t before = engine.physics().stepCount();
    while (engine.physics().stepCount() == before) engine.Step();
}

TEST_F(Bodies, ShapeEditsReachTheFixtureAtTheNextStep) {
    struct Case {
        const char* edit;
        void (*apply)(GameObject&, BoxCollider2D&);
        Vec2 inside, outside;  // world points inside and outside the edited shape
    };
    // Each outside point catches a different mistake. With offset 1 the box spans x from 0.5 to
    // 1.5, so 1.4 is inside, while -0.4 lies in the old box and must now miss. In the last case
    // 0.6 is inside the passing 3 x 3 shape but outside the final 1 x 1.
    const Case cases[] = {
        {"size", [](GameObject&, BoxCollider2D& c) { c.size = {2, 1}; }, {0.9f, 0}, {0, 0.6f}},
        {"offset", [](GameObject&, BoxCollider2D& c) { c.offset = {1, 0}; }, {1.4f, 0}, {-0.4f, 0}},
        {"scale by code", [](GameObject& g, BoxCollider2D&) { g.transform().SetLocalScale({1, 3, 1}); },
         {0, 1.4f}, {0.6f, 0}},
        {"edited and put back", [](GameObject&, BoxCollider2D& c) { c.size = {3, 3}; c.size = {1, 1}; },
         {0.4f, 0}, {0.6f, 0}},
    };
    // On a body of its own, and standing alone on the static body that follows its transform.
    for (std::optional<RigidbodyType2D> type : {std::optional{RigidbodyType2D::Kinematic}, std::optional<RigidbodyType2D>{}}) {
        for (const Case& k : cases) {
            GameObject* box = MakeBox("Box", {0, 0}, {1, 1}, type);
            auto* collider = box->GetComponent<BoxCollider2D>();
            // The fixture is built with the old shape first, so the edit has to change an existing
            // fixture and not just be there when it is made.
            StepPhysicsOnce(*engine);
            k.apply(*box, *collider);
            StepPhysicsOnce(*engine);
            EXPECT_TRUE(collider->OverlapPoint(k.inside)) << k.edit << (type ? " on a body" : " alone");
            EXPECT_FALSE(collider->OverlapPoint(k.outside)) << k.edit << (type ? " on a body" : " alone");
            // Every box stands at the origin, so this one has to go before the next is made.
            DestroyImmediate(box);
        }
    }
}

TEST_F(Bodies, CodeMovesReachTheBodyAtTheNextStepWhereverTheyComeFrom) {
    struct Case {
        const char* how;
        // Moves the body's transform (or what is above it) to x = 3 between two steps.
        void (*move)(Engine&, GameObject& top, GameObject& carrier);
    };
    // Everything starts at x = 0 with no offsets between the levels, so moving any of them to 3
    // must bring the carrier's body to 3.
    const Case cases[] = {
        {"by its own transform", [](Engine&, GameObject&, GameObject& c) { c.transform().SetPosition({3, 0, 0}); }},
        {"by a plain object two levels up",
         [](Engine&, GameObject& top, GameObject&) { top.transform().SetPosition({3, 0, 0}); }},
        {"twice from above, nobody reading in between",
         [](Engine&, GameObject& top, GameObject&) {
             // Only the last position counts: the body must neither stop at 1 nor add the two
             // moves up to 4.
             top.transform().SetPosition({1, 0, 0});
             top.transform().SetPosition({3, 0, 0});
         }},
        {"while switched off, pushed once switched on",
         [](Engine& e, GameObject&, GameObject& c) {
             auto* body = c.GetComponent<Rigidbody2D>();
             body->SetSimulated(false);
             StepPhysicsOnce(e);
             // The move is made while the body is off and a step passes over it. It has to be
             // remembered, since nothing moves the transform again after the body is switched on.
             c.transform().SetPosition({3, 0, 0});
             StepPhysicsOnce(e);
             EXPECT_NEAR(body->position().x, 0, 1e-4f) << "a body switched off stays put";
             body->SetSimulated(true);
         }},
    };
    for (const Case& k : cases) {
        // Top > Middle > Carrier; the carrier joins Middle after its body is made.
        GameObject* top = GameObject::Create("Top");
        GameObject* middle = GameObject::Create("Middle", &top->transform());
        GameObject* carrier = MakeBox("Carrier", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
        StepPhysicsOnce(*engine);
        // The body already exists here, so it has to learn of its new ancestors, or later moves of
        // Top would not reach it.
        carrier->transform().SetParent(&middle->transform());
        StepPhysicsOnce(*engine);
        k.move(*engine, *top, *carrier);
        StepPhysicsOnce(*engine);
        EXPECT_NEAR(carrier->GetComponent<Rigidbody2D>()->position().x, 3, 1e-4f) << k.how;
        EXPECT_NEAR(carrier->transform().position().x, 3, 1e-4f) << k.how;
        // Gone between a move and the step that would push it.
        top->transform().SetPosition({5, 0, 0});
        // The carrier is destroyed along with Top while its move to 5 is still waiting, and the
        // next step must cope with a body that is gone.
        DestroyImmediate(top);
        StepPhysicsOnce(*engine);
    }
}

TEST_F(Bodies, OnlyBodiesSwitchedOnAndNotStaticAreWrittenBack) {
    struct Case {
        const char* change;
        void (*apply)(Rigidbody2D&);
        // Whether the box's transform should follow the fall once the change is made.
        bool falls;
    };
    const Case cases[] = {
        {"none", [](Rigidbody2D&) {}, true},
        {"switched on while another body comes and goes",
         [](Rigidbody2D& b) {
             // The other body comes and goes while this one is off, with a step after each, so the
             // world has reason to renew its list without this body. Switching it on must put it
             // back.
             b.SetSimulated(false);
             GameObject* other = GameObject::Create("Other");
             other->AddComponent<Rigidbody2D>();
             Engine::Current()->Step();
             DestroyImmediate(other);
             Engine::Current()->Step();
             b.SetSimulated(true);
         },
         true},
        {"switched off", [](Rigidbody2D& b) { b.SetSimulated(false); }, false},
        {"switched off and on", [](Rigidbody2D& b) { b.SetSimulated(false); b.SetSimulated(true); }, true},
        {"object deactivated", [](Rigidbody2D& b) { b.gameObject().SetActive(false); }, false},
        {"object deactivated and back", [](Rigidbody2D& b) { b.gameObject().SetActive(false); b.gameObject().SetActive(true); }, true},
        {"made static", [](Rigidbody2D& b) { b.SetBodyType(RigidbodyType2D::Static); }, false},
        {"made static and dynamic again",
         [](Rigidbody2D& b) {
             b.SetBodyType(RigidbodyType2D::Static);
             b.SetBodyType(RigidbodyType2D::Dynamic);
         },
         true},
    };
    for (const Case& k : cases) {
        GameObject* box = MakeBox("Box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
        auto* body = box->GetComponent<Rigidbody2D>();
        StepPhysicsOnce(*engine);  // the world has written the list of moving bodies once
        k.apply(*body);
        RunSeconds(0.5f);
        // Reads the transform and not the body, since the write back is what is tested. The
        // threshold of -0.5 only tells falling from staying, so the exact distance does not
        // matter.
        EXPECT_EQ(box->transform().position().y < -0.5f, k.falls) << k.change;
        DestroyImmediate(box);
    }
}

// A kinematic body reaches the target by moving at the needed speed for one step, while a dynamic
// one is set down there. Both moves last for a single step, and the velocity the kinematic body
// had before comes back afterwards.
TEST_F(Bodies, MovePositionSweepsAKinematicBodyThereAndPlacesOthers) {
    GameObject* lift = MakeBox("Lift", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject* crate = MakeBox("Crate", {5, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* liftBody = lift->GetComponent<Rigidbody2D>();
    auto* crateBody = crate->GetComponent<Rigidbody2D>();
    // Without gravity the crate stays exactly where it is put, so its y can be compared closely.
    crateBody->SetGravityScale(0);
    liftBody->SetVelocity({0.5f, 0});
    StepPhysicsOnce(*engine);
    liftBody->MovePosition({2, 0});
    crateBody->MovePosition({5, 3});
    StepPhysicsOnce(*engine);
    EXPECT_NEAR(liftBody->position().x, 2, 1e-4f);
    EXPECT_NEAR(crateBody->position().y, 3, 1e-4f);
    EXPECT_NEAR(liftBody->velocity().x, 0.5f, 1e-4f) << "the sweep's speed ends with the step";
    StepPhysicsOnce(*engine);
    // At speed 0.5 a step of 0.02 seconds adds 0.01, which gives 2.01.
    EXPECT_NEAR(liftBody->position().x, 2.01f, 1e-4f) << "and the body goes on at its own";
    EXPECT_NEAR(crateBody->position().y, 3, 1e-4f) << "a move is made once";
}

TEST_F(Bodies, SameSceneSameResult) {
    auto run = [this] {
        // The old engine is destroyed before the new one is built. The assignment alone would
        // construct the second while the first still existed.
        engine.reset();
        engine = std::make_unique<Engine>(Options());
        // The new engine starts without the physics types, so they are registered again before
        // boxes are made.
        RegisterPhysicsTypes();
        MakeBox("Floor", {0, -2}, {20, 1}, std::nullopt);
        GameObject* last = nullptr;
        for (int i = 0; i < 6; ++i) {
            // Each box is shifted by 0.13 and turned by 7 degrees more than the one below, so the
            // stack topples and a small difference in the steps grows into a visible one.
            last = MakeBox(Str("Box", i), {0.13f * i, 1.1f * i}, {1, 1}, RigidbodyType2D::Dynamic);
            last->transform().SetRotationZ(7.0f * i);
        }
        RunSeconds(3.0f);
        return last->transform().position();
    };
    Vec3 first = run();
    Vec3 second = run();
    EXPECT_EQ(first, second);
    // Four decimals keep the expected value readable. The last box starts at (0.65, 5.5) and ends
    // near the floor, whose top is at -1.5: lying flat there its centre would be at -1.
    char text[64];
    std::snprintf(text, sizeof text, "%.4f %.4f", first.x, first.y);
    // Golden value of this build of Box2D; a change here means the step order changed.
    EXPECT_STREQ(text, "7.7461 -0.9850");
}

TEST_F(Bodies, TemplateFieldsAreReadAndABadFieldRefusesTheObject) {
    // The hinge names its connected body "Hook", which is a child listed after the components, so
    // the name can only be resolved once the children exist.
    nlohmann::json tree = nlohmann::json::parse(R"({
        "name": "Link",
        "components": [
            { "type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 0.5, "drag": 2, "angularDrag": 1,
              "gravityScale": 0.5, "freezeRotation": true },
            { "type": "BoxCollider2D", "size": [0.2, 0.6], "offset": [0, 0.1], "isTrigger": true },
            { "type": "HingeJoint2D", "connectedBody": "Hook", "anchor": [0, 0.3], "useLimits": true,
              "lowerAngle": -30, "upperAngle": 45, "breakForce": 100, "autoConfigureConnectedAnchor": false,
              "connectedAnchor": [0, -0.1], "enableCollision": true } ],
        "children": [ { "name": "Hook", "components": [ { "type": "Rigidbody2D", "bodyType": "Static" } ] } ] })");
    GameObject* link = TemplateLibrary::Current().InstantiateTree(tree, "test link");
    ASSERT_NE(link, nullptr);
    auto* rb = link->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->mass(), 0.5f);
    EXPECT_EQ(rb->drag(), 2.0f);
    EXPECT_EQ(rb->angularDrag(), 1.0f);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_TRUE(rb->freezeRotation());
    auto* box = link->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, (Vec2{0.2f, 0.6f}));
    EXPECT_EQ(box->offset, (Vec2{0, 0.1f}));
    EXPECT_TRUE(box->isTrigger);
    auto* hinge = link->GetComponent<HingeJoint2D>();
    EXPECT_EQ(hinge->connectedBody.Get(),
              link->transform().Find("Hook")->gameObject().GetComponent<Rigidbody2D>());
    EXPECT_EQ(hinge->anchor, (Vec2{0, 0.3f}));
    EXPECT_EQ(hinge->connectedAnchor, (Vec2{0, -0.1f}));
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_EQ(hinge->lowerAngle, -30.0f);
    EXPECT_EQ(hinge->upperAngle, 45.0f);
    EXPECT_EQ(hinge->breakForce, 100.0f);
    EXPECT_FALSE(hinge->autoConfigureConnectedAnchor);
    EXPECT_TRUE(hinge->enableCollision);
    // The good tree reports nothing, so the single error counted below comes from the bad field
    // alone.
    EXPECT_TRUE(errors.empty());

    // Index 2 is the hinge. The correct breakForce stays in place, so the extra misspelt key is
    // the only thing wrong, and it costs the whole object and not just that field.
    tree["components"][2]["breakForse"] = 5;
    EXPECT_EQ(TemplateLibrary::Current().InstantiateTree(tree, "test link"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown field \"breakForse\" of HingeJoint2D"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("test link"), std::string::npos);
    engine->Step();  // nothing of the refused object is left in the world
    RaycastHit2D hit;
    // The ray runs along y = 0 from x = -1 to 1. The first link's box spans x from -0.1 to 0.1 and
    // y from -0.2 to 0.4, so it is crossed, and it counts as a hit although it is a trigger.
    EXPECT_EQ(Physics2D::Raycast({-1, 0}, {1, 0}, 2, &hit, 1), 1) << "only the first link";
}

}  // namespace
}  // namespace wf
