/*
 * Hangs rods and boxes from hinge and distance joints, steps the engine, and checks angles,
 * positions and joint state. Anchors, lengths and hinge angles are worked out from the pose at the
 * moment a joint is made, so the tests place the bodies and set the joint's fields before
 * stepping. Tests that loop over cases destroy their objects at the end of each pass, so that the
 * next case starts with nothing left to collide with.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"

namespace wf {
namespace {

struct BreakListener : Component {
    // A count rather than a flag, so that being told twice about one break would fail the test.
    int heard = 0;
    void OnJointBreak2D(Joint2D&) override { ++heard; }
};

using Joints = test::PhysicsTest;

// A rod 1 unit long hanging from the world by its top end, started at `startAngle` and spun.
GameObject* MakeRod(test::PhysicsTest&, float startAngle) {
    GameObject* rod = GameObject::Create("Rod");
    rod->transform().SetRotationZ(startAngle);
    float rad = startAngle * kDeg2Rad;
    // The centre is placed so that the top end, local (0, 0.5), lands on the world origin. At 30
    // degrees the centre is (0.25, -0.433) and the turned top offset is (-0.25, 0.433), which
    // cancel out.
    rod->transform().SetPosition({0.5f * std::sin(rad), -0.5f * std::cos(rad), 0});
    // Fast enough to drive the rod into its upper limit. Tests that want a plain swing set the
    // spin back to 0.
    rod->AddComponent<Rigidbody2D>()->SetAngularVelocity(2000);
    rod->AddComponent<BoxCollider2D>()->size = {0.1f, 1};
    auto* hinge = rod->AddComponent<HingeJoint2D>();
    hinge->anchor = {0, 0.5f};
    return rod;
}

TEST_F(Joints, HingeLimitsCountFromTheAngleWhenTheJointIsMade) {
    struct Case {
        float start;
        bool limits;
        float lowest, highest;  // range of the rod's angle over the run
    };
    // The limits of -20 and 20 are relative to the starting angle, so a rod started at 30 may
    // range from 10 to 50. The last case sets the same limit angles with useLimits off and expects
    // them to have no effect.
    for (Case k : {Case{0, true, -20, 20}, Case{30, true, 10, 50}, Case{0, false, -1000, 1000}}) {
        GameObject* rod = MakeRod(*this, k.start);
        auto* hinge = rod->GetComponent<HingeJoint2D>();
        hinge->useLimits = k.limits;
        hinge->lowerAngle = -20;
        hinge->upperAngle = 20;
        // Both start beyond any angle the rod can reach here, so the first step replaces them.
        float maxSeen = -1e9f, minSeen = 1e9f;
        for (int i = 0; i < 120; ++i) {
            // Stepped one at a time with the angle read after each, so that a short overshoot is
            // not missed between samples.
            engine->Step();
            float a = rod->GetComponent<Rigidbody2D>()->rotation();
            maxSeen = std::max(maxSeen, a);
            minSeen = std::min(minSeen, a);
        }
        if (k.limits) {
            EXPECT_LE(maxSeen, k.highest + 2) << "start " << k.start;
            EXPECT_GE(minSeen, k.lowest - 2) << "start " << k.start;
            // Without this a rod that never moved would pass the two range checks above.
            EXPECT_GT(maxSeen, k.highest - 2) << "the spin reaches the upper limit";
        } else {
            EXPECT_GT(maxSeen, 90) << "without limits the spin goes round";
        }
        Vec3 top = rod->transform().TransformPoint({0, 0.5f, 0});
        EXPECT_NEAR(top.x, 0, 0.02f);
        EXPECT_NEAR(top.y, 0, 0.02f) << "the top end stays on the world anchor";
        DestroyImmediate(rod);
    }
}

TEST_F(Joints, BreakForceBreaksTheJointTellsTheObjectAndDropsTheBody) {
    struct Case {
        float breakForce;
        bool breaks;
        bool setLater;  // on a joint already working with no break force
    };
    // The weight lies between the two thresholds, so 5 must break and 20 must hold.
    for (Case k : {Case{5, true, false}, Case{20, false, false}, Case{5, true, true}}) {  // the box weighs 9.81 N
        GameObject* box = MakeBox("Box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
        auto* listener = box->AddComponent<BreakListener>();
        auto* hinge = box->AddComponent<HingeJoint2D>();
        hinge->anchor = {0, 0.5f};
        if (k.setLater) RunSeconds(0.5f);
        hinge->breakForce = k.breakForce;
        // A broken joint is destroyed, which leaves the raw pointer dangling. The handle can still
        // be tested afterwards, and hinge itself is used again only in the case that does not
        // break.
        Handle<HingeJoint2D> handle(hinge);
        RunSeconds(1.0f);
        EXPECT_EQ(listener->heard, k.breaks ? 1 : 0) << k.breakForce;
        EXPECT_EQ(static_cast<bool>(handle), !k.breaks) << "a broken joint is destroyed";
        // One second of free fall is 0.5 × 9.81 = 4.9 units. The late case hangs still at 0 for
        // its first half second, so its fall is measured from the same height.
        EXPECT_NEAR(box->transform().position().y, k.breaks ? -4.9f : 0.0f, 0.3f) << k.breakForce;
        if (!k.breaks) {
            EXPECT_NEAR(hinge->reactionForce().y, 9.81f, 0.05f);
        }
        DestroyImmediate(box);
    }
}

TEST_F(Joints, DistanceJointKeepsItsLengthOrOnlyBoundsIt) {
    for (bool maxOnly : {false, true}) {
        GameObject* anchor = MakeBox("Anchor", {0, 0}, {0.2f, 0.2f}, RigidbodyType2D::Static);
        GameObject* ball = MakeBox("Ball", {2, 0}, {0.2f, 0.2f}, RigidbodyType2D::Dynamic);
        auto* joint = ball->AddComponent<DistanceJoint2D>();
        joint->connectedBody = anchor->GetComponent<Rigidbody2D>();
        joint->maxDistanceOnly = maxOnly;
        RunSeconds(0.5f);
        EXPECT_NEAR(joint->distance, 2.0f, 1e-4f) << "worked out when the joint was made";
        EXPECT_NEAR(ball->transform().position().xy().Length(), 2.0f, 0.03f) << "swinging on the string";
        // The anchor sits at the origin, so the position times -3 is a velocity straight at it,
        // about 6 units per second at a distance of 2. Only a joint that pushes back can keep the
        // ball at 2.
        ball->GetComponent<Rigidbody2D>()->SetVelocity(ball->transform().position().xy() * -3.0f);
        engine->Step();
        engine->Step();
        float d = ball->transform().position().xy().Length();
        if (maxOnly) {
            EXPECT_LT(d, 1.9f) << "a string does not push";
        } else {
            EXPECT_NEAR(d, 2.0f, 0.03f) << "a rod does";
        }
        DestroyImmediate(ball);
        DestroyImmediate(anchor);
    }
}

TEST_F(Joints, FieldsChangedAtRunTimeRemakeTheJoint) {
    GameObject* left = MakeBox("Left", {-2, 0}, {0.2f, 0.2f}, RigidbodyType2D::Static);
    GameObject* right = MakeBox("Right", {2, 0}, {0.2f, 0.2f}, RigidbodyType2D::Static);
    GameObject* box = MakeBox("Box", {-2, -1}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto* hinge = box->AddComponent<HingeJoint2D>();
    // One unit above the box's centre at (-2, -1) is (-2, 0), the centre of the left post.
    hinge->anchor = {0, 1};
    hinge->connectedBody = left->GetComponent<Rigidbody2D>();
    RunSeconds(0.5f);
    EXPECT_NEAR(box->transform().position().x, -2, 0.02f);
    // Hung from the other post: the connected anchor is worked out again, so the box flies
    // over on the hinge's pull rather than jumping.
    hinge->connectedBody = right->GetComponent<Rigidbody2D>();
    // With automatic anchors off, the connected anchor given next is used as it stands: the centre
    // of the right post, at (2, 0).
    hinge->autoConfigureConnectedAnchor = false;
    hinge->connectedAnchor = {0, 0};
    RunSeconds(3.0f);
    Vec3 top = box->transform().TransformPoint({0, 1, 0});
    EXPECT_NEAR(top.x, 2, 0.05f);
    EXPECT_NEAR(top.y, 0, 0.05f);
}

// A joint is remade only when a setting that shapes it changed. A remade hinge counts its angle
// from the turn at the remake, so the angle read afterwards tells which happened.
TEST_F(Joints, OnlyEditsOfShapingSettingsRemakeTheJoint) {
    struct Case {
        const char* edit;
        void (*apply)(HingeJoint2D&);
        bool remade;
    };
    // The rows marked false include writing back values already held and connecting the rod to its
    // own body. Both are expected to leave the working joint as it was.
    const Case cases[] = {
        {"anchor", [](HingeJoint2D& h) { h.anchor = {0, 0.45f}; }, true},
        {"connected anchor", [](HingeJoint2D& h) { h.connectedAnchor = h.connectedAnchor + Vec2{0.01f, 0}; }, true},
        {"auto anchor off", [](HingeJoint2D& h) { h.autoConfigureConnectedAnchor = false; }, true},
        {"limits on", [](HingeJoint2D& h) { h.useLimits = true; }, true},
        {"lower angle", [](HingeJoint2D& h) { h.lowerAngle = -10; }, true},
        {"upper angle", [](HingeJoint2D& h) { h.upperAngle = 300; }, true},
        {"collision", [](HingeJoint2D& h) { h.enableCollision = true; }, true},
        {"same values again", [](HingeJoint2D& h) { h.anchor = Vec2{0, 0.5f}; h.lowerAngle = 0; }, false},
        {"break force", [](HingeJoint2D& h) { h.breakForce = 1e6f; }, false},
        {"connected to itself", [](HingeJoint2D& h) { h.connectedBody = h.GetComponent<Rigidbody2D>(); }, false},
    };
    for (const Case& k : cases) {
        GameObject* rod = MakeRod(*this, 60);
        auto* body = rod->GetComponent<Rigidbody2D>();
        // Takes off the spin given by MakeRod, so the rod starts from rest at 60 degrees and only
        // gravity swings it.
        body->SetAngularVelocity(0);
        auto* hinge = rod->GetComponent<HingeJoint2D>();
        RunSeconds(0.3f);  // swung well away from where it started
        const float atEdit = body->rotation();
        // If the rod were still near 60, a remade hinge and a kept one would read almost the same
        // angle and the check below would prove nothing.
        ASSERT_GT(std::fabs(atEdit - 60), 15) << k.edit;
        k.apply(*hinge);
        for (int i = 0; i < 3; ++i) engine->Step();
        // If the rod is at 30 when edited and at 25 when read, a remade hinge reports 25 - 30 = -5
        // and a kept one 25 - 60 = -35.
        const float since = k.remade ? atEdit : 60.0f;
        EXPECT_NEAR(hinge->jointAngle(), body->rotation() - since, 0.5f) << k.edit;
        EXPECT_TRUE(hinge->IsWorking()) << k.edit;
        DestroyImmediate(rod);
    }
}

TEST_F(Joints, ActivationSwitchesBodiesAndJoints) {
    GameObject* box = MakeBox("Box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* hinge = box->AddComponent<HingeJoint2D>();
    hinge->anchor = {0, 0.5f};
    RunSeconds(0.5f);
    ASSERT_TRUE(hinge->IsWorking());

    hinge->SetEnabled(false);
    RunSeconds(0.2f);
    EXPECT_FALSE(hinge->IsWorking());
    // Free fall for 0.2 s covers about 0.2 units, twice what is asked for.
    EXPECT_LT(box->transform().position().y, -0.1f) << "let go";

    box->SetActive(false);
    float y = box->transform().position().y;
    RunSeconds(0.5f);
    EXPECT_EQ(box->transform().position().y, y) << "an inactive body stays where it is";
    RaycastHit2D hit;
    // The ray runs from x = -3 to 3 at the box's own height, so it would cross the box if it were
    // still in the world.
    EXPECT_EQ(Physics2D::Raycast({-3, y}, {1, 0}, 6, &hit, 1), 0) << "and is not hit";

    // Moved before the hinge is switched on again, because the world anchor follows from where the
    // body is when the joint is made. Otherwise the box would hang at the height it had fallen to.
    box->transform().SetPosition({0, 0, 0});
    box->SetActive(true);
    hinge->SetEnabled(true);
    RunSeconds(0.5f);
    EXPECT_TRUE(hinge->IsWorking());
    EXPECT_NEAR(box->transform().position().y, 0, 0.02f) << "back where it was put, hanging again";
}

}  // namespace
}  // namespace wf
