/*
 * Casts rays at boxes placed along the x axis and checks which ones are reported, in what order
 * and with what details. Hits go into a buffer owned by the caller and the return value counts
 * them, so the count is asserted before entries are read. The second test never steps the engine,
 * so switching objects and colliders on or off has to show in the next query at once.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"

namespace wf {
namespace {

using Raycast = test::PhysicsTest;

TEST_F(Raycast, HitsComeNearestFirstAndStopAtTheBufferSize) {
    // Made far to near, so that creation order cannot pass for distance order.
    GameObject* far = MakeBox("Far", {6, 0}, {1, 1}, std::nullopt);
    GameObject* mid = MakeBox("Mid", {4, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject* near = MakeBox("Near", {2, 0}, {1, 1}, std::nullopt);
    near->GetComponent<BoxCollider2D>()->isTrigger = true;  // triggers are hit too
    MakeBox("Aside", {4, 3}, {1, 1}, std::nullopt);
    engine->Step();

    RaycastHit2D hits[4];
    ASSERT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, hits, 4), 3);
    EXPECT_EQ(hits[0].gameObject(), near);
    EXPECT_EQ(hits[1].gameObject(), mid);
    EXPECT_EQ(hits[2].gameObject(), far);
    // Near's front face is at 2 - 0.5 = 1.5, which is 0.15 of the ray's length of 10. The normal
    // points back towards the origin.
    EXPECT_NEAR(hits[0].distance, 1.5f, 0.02f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, 0.15f, 0.002f);
    EXPECT_EQ(hits[1].rigidbody, mid->GetComponent<Rigidbody2D>());

    RaycastHit2D two[2];
    hits[3] = {};
    // Three boxes are in reach but the buffer holds two, so the farthest is dropped.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, two, 2), 2);
    EXPECT_EQ(two[1].gameObject(), mid);
    // Three units reach Near at 1.5 but end short of Mid's face at 3.5.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 3.0f, hits, 4), 1) << "the distance bounds the ray";
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 10, hits, 4), 0) << "no direction, no ray";
}

TEST_F(Raycast, SkipsWhatIsSwitchedOffAndFindsWhatContainsTheOrigin) {
    GameObject* a = MakeBox("A", {2, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* b = MakeBox("B", {4, 0}, {1, 1}, std::nullopt);
    GameObject* c = MakeBox("C", {6, 0}, {1, 1}, std::nullopt);
    // B and C have no Rigidbody2D, hence the test before use.
    for (GameObject* g : {a, b, c})
        g->GetComponent<Rigidbody2D>() ? g->GetComponent<Rigidbody2D>()->SetGravityScale(0) : void();
    a->SetActive(false);
    b->GetComponent<BoxCollider2D>()->SetEnabled(false);
    c->SetLayer(2);  // "Ignore Raycast"
    RaycastHit2D hits[4];
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, hits, 4), 0);

    a->SetActive(true);
    b->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // C is in reach but still on layer 2, so only A and B count.
    ASSERT_EQ(Physics2D::Raycast({2, 0}, {1, 0}, 10, hits, 4), 2);
    EXPECT_EQ(hits[0].gameObject(), a) << "a ray starting inside a collider hits it at once";
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].gameObject(), b);
}

}  // namespace
}  // namespace wf
